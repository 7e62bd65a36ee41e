#pragma once
// Console and timing services of the runtime. On the desktop: the emulated
// PC's keyboard buffer, clock and text memory (src/pc/host_bindings.cpp); on
// DOS: int 16h (src/dos/keyboard.cpp), the interval timer
// (src/dos/interval_timer.cpp) and text memory at B800 (src/dos/text_screen.cpp).
#include <stdint.h>

// Blocks for `milliseconds` of real time; 0 returns at once.
void delay_milliseconds(uint16_t milliseconds);
// Non-zero when a key is waiting. Never blocks and removes nothing.
int key_available();
// Waits for a key and removes one BIOS key entry; returns its character
// code (0 for function and cursor keys). No echo.
uint8_t read_key();
// Copies the rectangle left..right x top..bottom (1-based, inclusive) of
// character/attribute cells into display page 0 of the 80x25 text screen.
// Returns 1 when copied, 0 (and copies nothing) when the rectangle is not on
// the screen.
int copy_text_block(int left, int top, int right, int bottom, const uint8_t* cells);
