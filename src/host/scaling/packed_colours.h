#pragma once
// A frame's palette as the packed pixels the scaler paints and the pictures
// hold: 0x00RRGGBB, as RgbImage keeps them.
#include <array>
#include <cstdint>

#include "pc/frame.h"

namespace host::scaling {

std::array<std::uint32_t, 256> packed_colours(const pc::Frame& frame);

}  // namespace host::scaling
