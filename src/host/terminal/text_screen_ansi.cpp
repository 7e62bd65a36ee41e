#include "host/terminal/text_screen_ansi.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "host/terminal/attribute_sgr.h"
#include "host/terminal/cp437_unicode.h"

namespace host::terminal {

std::string text_screen_ansi(std::span<const std::uint8_t> cells, int lines, int terminal_columns,
                             TextColours colours)
{
    const int shown_lines = std::clamp(lines, 0, static_cast<int>(cells.size() / (pc::TEXT_COLUMNS * 2)));
    const int shown_columns = std::clamp(terminal_columns, 1, pc::TEXT_COLUMNS);
    // From where the terminal's cursor is, scrolling as it goes: what the
    // user had on the terminal (the build's output, say) stays above the art.
    std::string text;
    for (int line = 0; line < shown_lines; ++line) {
        std::optional<std::uint8_t> current_attribute;
        for (int column = 0; column < shown_columns; ++column) {
            const std::size_t cell = static_cast<std::size_t>(line * pc::TEXT_COLUMNS + column) * 2;
            const std::uint8_t character = cells[cell];
            const std::uint8_t attribute = cells[cell + 1];
            if (colours == TextColours::shown && current_attribute != attribute) {
                text += attribute_sgr(attribute);
                current_attribute = attribute;
            }
            append_utf8(text, cp437_to_unicode(character));
        }
        // Reset before the line break, so that a scrolling terminal does not
        // paint the new line in the last background colour.
        if (colours == TextColours::shown) {
            text += SGR_RESET;
        }
        text += '\n';
    }
    return text;
}

}  // namespace host::terminal
