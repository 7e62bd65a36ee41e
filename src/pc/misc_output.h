#pragma once
// Miscellaneous Output register: written at 0x3C2, read back at 0x3CC.
#include <cstdint>

#include "register_bits.h"

namespace pc {

class MiscOutput {
public:
    void write(std::uint8_t value) { value_ = value; }
    std::uint8_t value() const { return value_; }

    // Bit 0: the CRTC and Input Status 1 answer at 0x3Dx (colour) or 0x3Bx.
    bool colour_addressing() const { return bit_set(value_, 0); }
    // Bits 2-3: which dot clock drives the display.
    int clock_select() const { return (value_ >> 2) & 0x03; }
    // Bits 6 and 7: the horizontal and vertical sync pulses run negative;
    // together they tell the monitor how many lines to expect.
    bool horizontal_sync_negative() const { return bit_set(value_, 6); }
    bool vertical_sync_negative() const { return bit_set(value_, 7); }

private:
    std::uint8_t value_ = 0;
};

}  // namespace pc
