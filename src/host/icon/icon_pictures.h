#pragma once
// The icon at the sizes the programs show it, written by write_icons at build
// time (icon_drawing.h): pixels 0x00RRGGBB, row-major.
#include <array>
#include <cstdint>

namespace host::icon {

inline constexpr int WINDOW_ICON_SIZE = 64;
inline constexpr int PAGE_ICON_SIZE = 32;

extern const std::array<std::uint32_t, WINDOW_ICON_SIZE * WINDOW_ICON_SIZE> WINDOW_ICON;
extern const std::array<std::uint32_t, PAGE_ICON_SIZE * PAGE_ICON_SIZE> PAGE_ICON;

}  // namespace host::icon
