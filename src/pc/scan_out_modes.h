#pragma once
// The three ways the adapter turns memory into pixels; each writes
// area.width * area.height DAC indices, row-major, into `pixels`, for a
// screen that begins at CRTC address `start_address`.
#include <cstdint>

#include "scan_out.h"

namespace pc {

void scan_out_256_colour(const Adapter& adapter, const VisibleArea& area, std::uint16_t start_address,
                         std::uint8_t* pixels);
void scan_out_16_colour(const Adapter& adapter, const VisibleArea& area, std::uint16_t start_address,
                        std::uint8_t* pixels);
void scan_out_text(const Adapter& adapter, const VisibleArea& area, std::uint16_t start_address,
                   std::uint64_t frame_number, std::uint8_t* pixels);

}  // namespace pc
