#pragma once
// The plasma band worked out the plain way, one byte at a time: the sine
// entry of the row's shifted column plus the cosine entry of the row, summed
// in 8 bits and folded into 0..126. The drawing itself takes shorter ways
// (a colour table per row, runs between the wraps of the index, two bytes a
// store); this is what they must come to.
#include <cstdint>

#include "effects/plasma.h"

namespace intro_testing {

inline std::uint8_t plasma_fold(std::uint8_t sum)
{
    std::uint8_t v = sum;
    if (v >= 127) {
        v = static_cast<std::uint8_t>(127 - v);
    }
    return static_cast<std::uint8_t>(v % 127);
}

// The colour of byte column x (0..79) of screen row y (65..139) for the
// phases a frame is drawn with; reads the wave tables as built.
inline std::uint8_t plasma_colour(int y, int x, std::uint8_t phase_a, std::uint8_t phase_b)
{
    const int frame_shift = sine_table[phase_b % 255];
    const int row_shift = sine_table[(y + phase_a) % 255];
    const int sum = sine_table[(row_shift + x) % 255] + cosine_table[(y + frame_shift) % 255];
    return plasma_fold(static_cast<std::uint8_t>(sum % 256));
}

}  // namespace intro_testing
