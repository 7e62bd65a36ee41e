#pragma once
// The BIOS's text screen in mode 03h: 80 columns by 25 rows of a character
// and its attribute each, display page 0 at segment B800.
#include <cstdint>

namespace pc {

inline constexpr std::uint16_t TEXT_SEGMENT = 0xB800;
inline constexpr int TEXT_COLUMNS = 80;
inline constexpr int TEXT_ROWS = 25;
inline constexpr int TEXT_PAGE_BYTES = TEXT_COLUMNS * TEXT_ROWS * 2;

}  // namespace pc
