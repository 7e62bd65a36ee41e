#include "host/web/end_screen_html.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "host/terminal/cp437_unicode.h"
#include "pc/text_geometry.h"

namespace host::web {
namespace {

// The 16 text colours as the BIOS sets up the attribute controller and the
// DAC, the DAC's 6 bits widened to 8.
constexpr std::array<const char*, 16> TEXT_COLOURS = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

// Bits 0-3 foreground, 4-6 background, 7 blink.
std::string span_start(std::uint8_t attribute)
{
    std::string span = "<span style=\"color:";
    span += TEXT_COLOURS[attribute & 0x0Fu];
    span += ";background:";
    span += TEXT_COLOURS[(attribute >> 4) & 0x07u];
    span += (attribute & 0x80u) != 0 ? "\" class=\"blink\">" : "\">";
    return span;
}

void append_character(std::string& html, std::uint8_t code)
{
    const char32_t character = terminal::cp437_to_unicode(code);
    switch (character) {
    case U'&': html += "&amp;"; break;
    case U'<': html += "&lt;"; break;
    case U'>': html += "&gt;"; break;
    default: terminal::append_utf8(html, character); break;
    }
}

}  // namespace

std::string end_screen_html(const run::TextScreen& screen, int lines)
{
    std::string html;
    for (int line = 0; line < std::clamp(lines, 0, pc::TEXT_ROWS); ++line) {
        std::optional<std::uint8_t> attribute;
        for (int column = 0; column < pc::TEXT_COLUMNS; ++column) {
            const auto cell = static_cast<std::size_t>(line * pc::TEXT_COLUMNS + column) * 2;
            if (attribute != screen.cells[cell + 1]) {
                if (attribute) {
                    html += "</span>";
                }
                attribute = screen.cells[cell + 1];
                html += span_start(*attribute);
            }
            append_character(html, screen.cells[cell]);
        }
        html += "</span>\n";
    }
    return html;
}

}  // namespace host::web
