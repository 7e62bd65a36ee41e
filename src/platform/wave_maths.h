#pragma once
// The real arithmetic of the show: entry i of the two wave tables, each the
// value that double-precision evaluation of its definition gives
// (effects/wave_formula.h). On the desktop that is the C library's doubles
// (src/pc/host_wave_maths.cpp); the DOS build has no C library and uses the
// x87 where there is one, integer arithmetic where there is none
// (src/dos/wave_entries.cpp). The tables are compared entry by entry.
#include <stdint.h>

struct WaveEntries {
    uint8_t sine;
    uint8_t cosine;
};

WaveEntries wave_entries(uint16_t i);
