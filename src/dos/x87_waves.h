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
// for the call alone. The tables need double precision: with 64-bit
// precision the quotient (i * TWO_PI) / 255.0 is not the double the
// definition names, and the knife-edge entries may tip.
WaveEntries x87_wave_entries(uint16_t i, uint16_t control_word);
