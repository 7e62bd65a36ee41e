#pragma once
// BLOCKS.BIN as BLOCKS.EXE writes it: for each rectangle of the table, what
// the DOS build's text-screen block copy returned and how many cells of page
// 0 it changed. The table is shared by the program and the host check, which
// holds the results to the rule: 1 ≤ left ≤ right ≤ 80, 1 ≤ top ≤ bottom ≤ 25.
#include <stdint.h>

inline constexpr const char* BLOCK_COPY_FILE = "BLOCKS.BIN";

struct BlockRectangle {
    int16_t left, top, right, bottom;
};

inline constexpr BlockRectangle BLOCK_RECTANGLES[] = {
    {1, 1, 80, 25}, {1, 1, 1, 1},  {80, 25, 80, 25}, {10, 3, 12, 4}, {0, 1, 80, 23},
    {1, 0, 80, 23}, {1, 1, 81, 23}, {1, 1, 80, 26},  {5, 1, 4, 23},  {1, 9, 80, 8},
    {-3, 1, 2, 2},
};
inline constexpr uint16_t BLOCK_RECTANGLE_COUNT = sizeof BLOCK_RECTANGLES / sizeof BLOCK_RECTANGLES[0];

struct BlockCopyResult {
    uint16_t returned;        // copy_text_block's result
    uint16_t cells_changed;   // cells of page 0 that took the source's cell
};

struct BlockCopyReport {
    BlockCopyResult results[BLOCK_RECTANGLE_COUNT];
};
