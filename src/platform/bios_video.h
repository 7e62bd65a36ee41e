#pragma once
// The two calls of the BIOS video service (int 10h) that the intro makes.
// On the desktop: the emulated PC's video BIOS (src/pc/host_bindings.cpp);
// on DOS: int 10h itself (src/dos/bios_video.cpp).
#include <stdint.h>

// Function 00h: set video mode (0x13 or 0x03 here).
void bios_set_video_mode(uint8_t mode);
// Function 02h: set cursor position; row and column count from 0.
void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column);
