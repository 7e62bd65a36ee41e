#pragma once
// The 80x25 text screen as the machine holds it: display page 0 of text
// memory and the BIOS cursor.
#include <array>
#include <cstdint>

#include "pc/text_geometry.h"

namespace pc { class Machine; }

namespace host::run {

struct TextScreen {
    std::array<std::uint8_t, pc::TEXT_PAGE_BYTES> cells{};  // character, attribute, row-major
    int cursor_row = 0;
    int cursor_column = 0;
};

TextScreen read_text_screen(pc::Machine& machine);

}  // namespace host::run
