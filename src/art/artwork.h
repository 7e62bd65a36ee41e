#pragma once
// The artwork built into the program. The pixel images hold one palette index
// per pixel (0 is background, all others in 193..255); the end screen holds
// character/attribute cells as text memory does.
#include <stdint.h>

#include "platform/far_image.h"

inline constexpr uint16_t IMAGE_WIDTH = 320;
inline constexpr uint16_t LOGO_HEIGHT = 60;       // row-major
inline constexpr uint16_t CAPTION_A_HEIGHT = 61;  // captions are column-major
inline constexpr uint16_t CAPTION_B_HEIGHT = 54;
inline constexpr uint16_t CAPTION_C_HEIGHT = 67;

inline constexpr uint16_t END_SCREEN_COLUMNS = 80;
inline constexpr uint16_t END_SCREEN_LINES = 24;   // the 24th is never shown
inline constexpr uint16_t END_SCREEN_SHOWN_LINES = 23;

extern const FarImage logo_image;
extern const FarImage caption_a;
extern const FarImage caption_b;
extern const FarImage caption_c;

extern const uint8_t end_screen_cells[END_SCREEN_COLUMNS * END_SCREEN_LINES * 2];
