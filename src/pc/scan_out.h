#pragma once
// Turning the adapter's state into one Frame: the visible area the CRTC and
// Attribute Controller describe, the pixels from the latched start address,
// and the DAC.
#include <cstdint>

#include "frame.h"

namespace pc {

class Adapter;

// Whatever the registers say, a frame is never larger than this.
inline constexpr int MAX_FRAME_WIDTH = 1024;
inline constexpr int MAX_FRAME_HEIGHT = 1024;

struct VisibleArea {
    bool text_mode = false;
    int width = 0;
    int height = 0;
};

VisibleArea visible_area(const Adapter& adapter);

// Fills `frame` except its number, time and BIOS mode. Pixels are rendered
// only `with_pixels`; `frame.pixels` must have capacity for the largest frame
// so that no frame allocates.
void scan_out(const Adapter& adapter, std::uint64_t frame_number, bool with_pixels, Frame& frame);

// The area.width * area.height DAC indices, row-major, that a screen
// beginning at CRTC address `start_address` shows in frame `frame_number`,
// through the pel mask: what scan_out draws from the latched start address,
// for any other start as well (a page the display does not show).
void scan_out_pixels(const Adapter& adapter, std::uint16_t start_address, std::uint64_t frame_number,
                     const VisibleArea& area, std::uint8_t* pixels);

// Whether the cursor and blinking characters show in frame `frame_number`:
// besides the adapter's state, the one thing a text frame depends on.
bool text_blink_visible(std::uint64_t frame_number);
// The first frame after `frame_number` in which that changes.
std::uint64_t next_blink_change(std::uint64_t frame_number);

}  // namespace pc
