#pragma once
// The wave tables without a coprocessor: sine and cosine of i * 2 pi / 255 in
// 32-bit fixed point, whose ceiling of 128 times the value is taken directly
// wherever the whole error bound lies on one side of an integer, and soft
// binary64 for the few entries where it does not. Plain C++, so that the
// host's tests can hold each entry against the host's own doubles.
#include <stdint.h>

#include "platform/wave_maths.h"

namespace integer_waves {

// Values in units of 2^-30.
inline constexpr int FRACTION_BITS = 30;

// How far a value of fixed_point_sine_cosine may lie, in units of 2^-30,
// from the sine or cosine of the double that the table's definition computes
// for the same entry. The sum, worked through in integer_waves.cpp: under
// 6.2 units from the fixed-point arithmetic and the cut polynomials, under
// 0.00001 from that double's distance to i * 2 pi / 255 and from a double
// sine's own rounding.
inline constexpr int32_t ERROR_BOUND = 8;

struct FixedPointWaves {
    int32_t sine;
    int32_t cosine;
};

// sin and cos of i * 2 pi / 255, for i from 0 to 255.
FixedPointWaves fixed_point_sine_cosine(uint16_t i);

struct SettledEntry {
    bool settled;
    uint8_t entry;
};

// The entry (the ceiling of 128 v, plus 128, in 8 bits) that every v within
// ERROR_BOUND of `wave` shares; not settled when an integer lies among their
// 128 v.
SettledEntry settled_entry(int32_t wave);

// Both entries of table index i: fixed point where settled, soft binary64
// (the table's definition, evaluated as a double would) where not.
WaveEntries integer_wave_entries(uint16_t i);

}  // namespace integer_waves
