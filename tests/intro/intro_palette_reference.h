#pragma once
// The intro palette written out entry by entry, as its table reads: no red
// or green, and a blue that rises and falls in four ramps of 64 entries, the
// last replaced by the images' ramp.
#include <cstdint>

#include "dac.h"

namespace intro_testing {

inline pc::DacEntry intro_palette_entry(int entry)
{
    int blue;
    if (entry <= 63) {
        blue = entry / 2;
    } else if (entry <= 127) {
        blue = (127 - entry) / 2;
    } else if (entry <= 190) {
        blue = (entry - 127) / 2;
    } else if (entry <= 192) {
        blue = 31;
    } else {
        blue = entry - 193;
    }
    return pc::DacEntry{0, 0, static_cast<std::uint8_t>(blue)};
}

}  // namespace intro_testing
