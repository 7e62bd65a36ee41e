#include "host/web/end_screen_html.h"

#include <string>

#include <gtest/gtest.h>

namespace host::web {
namespace {

void put(run::TextScreen& screen, int row, int column, std::uint8_t character, std::uint8_t attribute)
{
    const auto cell = static_cast<std::size_t>(row * 80 + column) * 2;
    screen.cells[cell] = character;
    screen.cells[cell + 1] = attribute;
}

TEST(EndScreenHtml, RunsOfOneAttributeBecomeOneSpanInTheTextColours)
{
    run::TextScreen screen;
    for (int column = 0; column < 80; ++column) {
        put(screen, 0, column, ' ', 0x07);
    }
    // Yellow on blue, then bright white blinking on red.
    put(screen, 0, 0, 'A', 0x1E);
    put(screen, 0, 1, 'B', 0x1E);
    put(screen, 0, 2, 'C', 0xCF);
    const std::string html = end_screen_html(screen, 1);
    const std::string expected = "<span style=\"color:#ffff55;background:#0000aa\">AB</span>"
                                 "<span style=\"color:#ffffff;background:#aa0000\" class=\"blink\">C</span>"
                                 "<span style=\"color:#aaaaaa;background:#000000\">" +
                                 std::string(77, ' ') + "</span>\n";
    EXPECT_EQ(html, expected);
}

TEST(EndScreenHtml, CodePage437BecomesUnicodeAndMarkupIsEscaped)
{
    run::TextScreen screen;
    const std::string line = "<&>";
    for (int column = 0; column < 80; ++column) {
        put(screen, 0, column, column < 3 ? static_cast<std::uint8_t>(line[static_cast<std::size_t>(column)]) : 0xDB,
            0x07);
    }
    put(screen, 0, 3, 0x01, 0x07);  // the smiley
    put(screen, 0, 4, 0xB0, 0x07);  // light shade
    const std::string html = end_screen_html(screen, 1);
    EXPECT_NE(html.find(">&lt;&amp;&gt;\u263A\u2591\u2588\u2588"), std::string::npos) << html;
}

}  // namespace
}  // namespace host::web
