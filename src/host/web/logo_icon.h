#pragma once
// The page's icon: the logo's first letter in the logo's own colours, as the
// intro's palette shows it, on black.
#include <array>
#include <cstdint>

namespace host {

inline constexpr int ICON_SIZE = 32;

// ICON_SIZE x ICON_SIZE pixels, RGBA, row-major.
using IconPixels = std::array<std::uint8_t, ICON_SIZE * ICON_SIZE * 4>;

// Loads the intro's palette into a machine of its own to read the colours,
// so call it before a show binds its machine.
IconPixels draw_logo_icon();

}  // namespace host
