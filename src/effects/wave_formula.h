#pragma once
// The wave tables' entries by their definition, in double precision: x is
// (i * TWO_PI) / 255.0, the product first; the entry is the ceiling of
// 128 sin x (or 128 cos x) plus 128, of which only the low 8 bits are kept, so
// that the peaks wrap to 0 rather than being clamped. `Maths` gives sine,
// cosine and ceiling as static functions. A class template, so that each
// platform's arithmetic (the C library, the x87, soft binary64) gets an
// instance of its own, compiled with that arithmetic's floating-point flags.
#include <stdint.h>

#include "effects/plasma.h"

template <typename Maths>
struct WaveFormula {
    static double argument(uint16_t i)
    {
        return (i * TWO_PI) / 255.0;
    }

    static uint8_t entry(double wave)
    {
        return static_cast<uint8_t>(static_cast<int>(Maths::ceiling(wave * 128.0)) + 128);
    }

    static uint8_t sine_entry(uint16_t i)
    {
        return entry(Maths::sine(argument(i)));
    }

    static uint8_t cosine_entry(uint16_t i)
    {
        return entry(Maths::cosine(argument(i)));
    }
};
