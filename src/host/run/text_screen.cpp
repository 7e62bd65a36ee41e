#include "host/run/text_screen.h"

#include "pc/machine.h"

namespace host::run {

TextScreen read_text_screen(pc::Machine& machine)
{
    TextScreen screen;
    for (int offset = 0; offset < pc::TEXT_PAGE_BYTES; ++offset) {
        screen.cells[static_cast<std::size_t>(offset)] =
            machine.memory_load8(pc::TEXT_SEGMENT, static_cast<std::uint16_t>(offset));
    }
    screen.cursor_row = machine.cursor_row();
    screen.cursor_column = machine.cursor_column();
    return screen;
}

}  // namespace host::run
