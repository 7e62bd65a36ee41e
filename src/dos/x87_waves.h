#pragma once
// The wave tables on the x87: the table's definition in doubles, compiled
// for the coprocessor, with its sine, cosine and rounding instructions. The
// code is linked apart from the rest (mz_executable.ld), between
// x87_code_start and x87_code_end, the only place in a program where the
// executable check allows coprocessor instructions.
#include <stdint.h>

#include "platform/wave_maths.h"

// Control words: every exception masked, rounded to nearest, with 53-bit
// (double) or 64-bit (extended, the value after FNINIT) precision.
inline constexpr uint16_t X87_DOUBLE_PRECISION = 0x027F;
inline constexpr uint16_t X87_EXTENDED_PRECISION = 0x037F;

// Both entries of table index i, computed under `control_word`, which holds
// for the call alone. The program uses double precision, so that each step
// rounds to the double the definition names whatever the compiler keeps in
// registers; 64 bits move the knife-edge arguments by a few 1e-16 and give
// the same tables all the same (the host's tests run both).
WaveEntries x87_wave_entries(uint16_t i, uint16_t control_word);
