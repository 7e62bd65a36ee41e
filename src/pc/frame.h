#pragma once
// One frame as the adapter scanned it out: palette indices plus the DAC
// contents at that moment.
#include <array>
#include <cstdint>
#include <vector>

#include "clock.h"

namespace pc {

struct Rgb8 {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb8&) const = default;
};

struct Frame {
    std::uint64_t number = 0;     // vertical retraces since power-on, from 1
    Picoseconds time = 0;         // emulated time of the retrace that ended it
    bool text_mode = false;       // alphanumeric scan-out (else graphics)
    std::uint8_t bios_mode = 0;   // last mode set through the BIOS
    int width = 0;                // visible pixels
    int height = 0;
    std::uint16_t display_start = 0;   // the start address this frame showed
    // Whether anything the frame is made of (a register, a byte of the
    // planes, the start address, the blink) differs from the frame before:
    // unchanged, it shows the same pixels.
    bool changed = true;
    // Shape of one pixel when the frame fills a 4:3 screen, as the smallest
    // whole numbers width:height (5:6 for 320x200, 20:27 for 720x400).
    int pixel_aspect_x = 1;
    int pixel_aspect_y = 1;
    std::vector<std::uint8_t> pixels;  // width * height DAC indices, row-major
    std::array<Rgb8, 256> palette{};   // DAC, 6-bit components widened to 8
};

// The front end's side of the machine. Called from inside the program's waits
// and port accesses, on the program's own thread.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Whether frame `number` needs its pixels rendered (scan-out costs time).
    // An unchanged frame keeps the pixels of the one before when that had
    // them, rendered or not.
    virtual bool wants_pixels(std::uint64_t number) { (void)number; return true; }
    // Every vertical retrace: the frame that the display period before it showed.
    virtual void frame_scanned_out(const Frame& frame) = 0;
};

}  // namespace pc
