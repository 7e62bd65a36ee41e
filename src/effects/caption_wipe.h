#pragma once
// Three captions take turns below the plasma: each is wiped on from left to
// right, one pixel column per frame, then wiped off the same way.
#include <stdint.h>

inline constexpr int16_t CAPTION_PHASES = 6;   // draw a, erase, draw b, erase, draw c, erase
inline constexpr int16_t CAPTION_COLUMNS = 320;

extern int16_t caption_phase;    // 0..5
extern int16_t caption_column;   // the column the next call handles; 320 means wrap
extern uint16_t caption_src;     // next byte of the phase's image

// The cycle back at the first column of the first caption. A program starts
// there; a host that plays the show again in the same program needs it.
void start_caption_wipe();

// One column of the cycle, stored into all four pages. The frame loop moves
// on to the next column after each call; this call wraps a column of 320
// into column 0 of the next phase.
void step_caption_wipe();
