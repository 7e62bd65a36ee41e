#pragma once
// The 80x25 text screen as the machine holds it: display page 0 of text
// memory and the BIOS cursor.
#include <array>
#include <cstdint>

namespace pc { class Machine; }

namespace host {

inline constexpr std::uint16_t TEXT_SEGMENT = 0xB800;
inline constexpr int TEXT_SCREEN_BYTES = 80 * 25 * 2;

struct TextScreen {
    std::array<std::uint8_t, TEXT_SCREEN_BYTES> cells{};  // character, attribute, row-major
    int cursor_row = 0;
    int cursor_column = 0;
};

TextScreen read_text_screen(pc::Machine& machine);

}  // namespace host
