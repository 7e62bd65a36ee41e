#pragma once
// Sine, cosine and ceiling on soft_float's binary64, for the wave formula
// (effects/wave_formula.h) where no coprocessor computes them.
#include "dos/soft_float_functions.h"

struct SoftWaveMaths {
    static double sine(double x) { return hard(soft_float::sine(soft(x))); }
    static double cosine(double x) { return hard(soft_float::cosine(soft(x))); }
    static double ceiling(double x) { return hard(soft_float::ceiling(soft(x))); }

private:
    static soft_float::Float64 soft(double value) { return {__builtin_bit_cast(uint64_t, value)}; }
    static double hard(soft_float::Float64 value) { return __builtin_bit_cast(double, value.bits); }
};
