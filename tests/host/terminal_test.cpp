#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/terminal/attribute_sgr.h"
#include "host/terminal/cp437_unicode.h"
#include "host/terminal/text_screen_ansi.h"

namespace host::terminal {
namespace {

TEST(Cp437, MapsTheAdaptersGlyphsToUnicode)
{
    const std::vector<std::pair<std::uint8_t, char32_t>> cases = {
        {0x00, U' '}, {0x01, U'☺'}, {0x0A, U'◙'}, {0x1B, U'←'}, {0x1F, U'▼'}, {0x20, U' '}, {0x41, U'A'},
        {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x9E, U'₧'}, {0xB0, U'░'}, {0xB1, U'▒'}, {0xB2, U'▓'},
        {0xC4, U'─'}, {0xDB, U'█'}, {0xDC, U'▄'}, {0xDD, U'▌'}, {0xDE, U'▐'}, {0xDF, U'▀'}, {0xE1, U'ß'},
        {0xFE, U'■'}, {0xFF, U'\u00A0'},
    };
    for (const auto& [code, expected] : cases) {
        EXPECT_EQ(cp437_to_unicode(code), expected) << "code " << int{code};
    }
}

TEST(Cp437, NoCodeBecomesAControlCharacterAndOnlyTheBlankRepeats)
{
    std::set<char32_t> seen;
    for (int code = 0; code < 256; ++code) {
        const char32_t point = cp437_to_unicode(static_cast<std::uint8_t>(code));
        EXPECT_FALSE(point < 0x20 || (point >= 0x7F && point < 0xA0)) << "code " << code;
        seen.insert(point);
    }
    EXPECT_EQ(seen.size(), 255u);  // 0x00 and 0x20 are both blank
}

TEST(Utf8, EncodesEachLength)
{
    std::string text;
    append_utf8(text, U'A');
    append_utf8(text, U'é');
    append_utf8(text, U'█');
    append_utf8(text, U'\U0001F600');
    EXPECT_EQ(text, "A\xC3\xA9\xE2\x96\x88\xF0\x9F\x98\x80");
}

TEST(AttributeSgr, MapsPcColoursToAnsiColours)
{
    const std::vector<std::pair<std::uint8_t, std::string>> cases = {
        {0x07, "\x1b[0;37;40m"},    // light grey on black
        {0x01, "\x1b[0;34;40m"},    // blue
        {0x04, "\x1b[0;31;40m"},    // red
        {0x06, "\x1b[0;33;40m"},    // brown, the terminal's yellow
        {0x08, "\x1b[0;90;40m"},    // dark grey
        {0x09, "\x1b[0;94;40m"},    // light blue
        {0x0D, "\x1b[0;95;40m"},    // light magenta
        {0x0E, "\x1b[0;93;40m"},    // yellow
        {0x0F, "\x1b[0;97;40m"},    // white
        {0x10, "\x1b[0;30;44m"},    // black on blue
        {0x59, "\x1b[0;94;45m"},    // light blue on magenta
        {0x63, "\x1b[0;36;43m"},    // cyan on brown
        {0x8F, "\x1b[0;97;40;5m"},  // blinking white
        {0xF0, "\x1b[0;30;47;5m"},
    };
    for (const auto& [attribute, expected] : cases) {
        EXPECT_EQ(attribute_sgr(attribute), expected) << "attribute " << int{attribute};
    }
}

// Every byte below 0x20, and DEL, must belong to an escape sequence that the
// writer itself made (CSI ... m/H/J) or be a line break.
void expect_no_stray_control_bytes(const std::string& text)
{
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte == 0x1B) {
            ASSERT_LT(index + 1, text.size());
            ASSERT_EQ(text[index + 1], '[') << "at " << index;
            std::size_t end = index + 2;
            while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) {
                ++end;
            }
            ASSERT_LT(end, text.size());
            ASSERT_TRUE(text[end] == 'm' || text[end] == 'H' || text[end] == 'J') << "at " << index;
            index = end;
        } else {
            ASSERT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7F)) << "byte " << int{byte} << " at " << index;
        }
    }
}

std::vector<std::uint8_t> screen_of_every_cell()
{
    std::vector<std::uint8_t> cells(pc::TEXT_COLUMNS * 2 * 2 * 256);
    for (std::size_t cell = 0; cell < cells.size() / 2; ++cell) {
        cells[cell * 2] = static_cast<std::uint8_t>(cell);
        cells[cell * 2 + 1] = static_cast<std::uint8_t>(cell * 7 / 3);
    }
    return cells;
}

TEST(TextScreenAnsi, NoControlByteOfTheArtReachesTheTerminal)
{
    const std::vector<std::uint8_t> cells = screen_of_every_cell();
    const std::string text = text_screen_ansi(cells, static_cast<int>(cells.size() / (pc::TEXT_COLUMNS * 2)), 80);
    expect_no_stray_control_bytes(text);
}

TEST(TextScreenAnsi, WritesTheLinesWithoutClearingAndEndsOnTheLineBelow)
{
    std::vector<std::uint8_t> cells(pc::TEXT_COLUMNS * 2 * 3);
    for (std::size_t cell = 0; cell < cells.size() / 2; ++cell) {
        cells[cell * 2] = 'x';
        cells[cell * 2 + 1] = 0x07;
    }
    cells[0] = 0xDB;
    cells[1] = 0x19;
    const std::string text = text_screen_ansi(cells, 2, 80);
    const std::string line = std::string(79, 'x');
    EXPECT_EQ(text, "\x1b[0;94;44m\xE2\x96\x88\x1b[0;37;40m" + line + "\x1b[0m\n"
                    "\x1b[0;37;40mx" + line + "\x1b[0m\n");
}

// For NO_COLOR: the same characters and lines, not one escape sequence.
TEST(TextScreenAnsi, WithoutColoursTheCharactersAlone)
{
    std::vector<std::uint8_t> cells(pc::TEXT_COLUMNS * 2 * 2);
    for (std::size_t cell = 0; cell < cells.size() / 2; ++cell) {
        cells[cell * 2] = 'x';
        cells[cell * 2 + 1] = 0x1F;
    }
    cells[0] = 0xDB;
    cells[1] = 0x9C;
    EXPECT_EQ(text_screen_ansi(cells, 2, 80, TextColours::left_out),
              "\xE2\x96\x88" + std::string(79, 'x') + "\n" + std::string(80, 'x') + "\n");
    EXPECT_EQ(text_screen_ansi(cells, 2, 40, TextColours::left_out),
              "\xE2\x96\x88" + std::string(39, 'x') + "\n" + std::string(40, 'x') + "\n");
}

TEST(TextScreenAnsi, ANarrowTerminalGetsEachLineCutToItsWidth)
{
    std::vector<std::uint8_t> cells(pc::TEXT_COLUMNS * 2 * 23, 0x41);
    for (const int columns : {1, 40, 79}) {
        const std::string text = text_screen_ansi(cells, 23, columns);
        const std::string expected_line = attribute_sgr(0x41) + std::string(static_cast<std::size_t>(columns), 'A') + SGR_RESET + "\n";
        std::string expected;
        for (int line = 0; line < 23; ++line) {
            expected += expected_line;
        }
        EXPECT_EQ(text, expected) << columns << " columns";
    }
    EXPECT_EQ(text_screen_ansi(cells, 23, 0), text_screen_ansi(cells, 23, 1));
    EXPECT_EQ(text_screen_ansi(cells, 23, 200), text_screen_ansi(cells, 23, 80));
}

}  // namespace
}  // namespace host::terminal
