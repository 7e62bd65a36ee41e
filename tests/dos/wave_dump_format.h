#pragma once
// WAVES.BIN as WAVES.EXE writes it: the sine table, the cosine table, then
// 1 if the tables were built on the x87 and 0 if in integer arithmetic.
#include <stdint.h>

inline constexpr const char* WAVE_DUMP_FILE = "WAVES.BIN";
inline constexpr uint16_t WAVE_DUMP_ENTRIES = 256;

struct WaveDump {
    uint8_t sine[WAVE_DUMP_ENTRIES];
    uint8_t cosine[WAVE_DUMP_ENTRIES];
    uint8_t x87_in_use;
};
