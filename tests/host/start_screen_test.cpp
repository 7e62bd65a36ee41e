#include "host/run/start_screen.h"

#include <string>

#include <gtest/gtest.h>

#include "host/run/text_screen.h"
#include "pc/clock.h"
#include "pc/machine.h"

namespace host::run {
namespace {

TEST(StartScreen, APromptLineWithTheCommandAndTheCursorBelowIt)
{
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    show_start_screen(machine);
    const TextScreen screen = read_text_screen(machine);
    std::string first_line;
    for (int column = 0; column < 80; ++column) {
        first_line += static_cast<char>(screen.cells[static_cast<std::size_t>(column) * 2]);
        EXPECT_EQ(screen.cells[static_cast<std::size_t>(column) * 2 + 1], 0x07) << "column " << column;
    }
    EXPECT_EQ(first_line, "C:\\>cobalt" + std::string(70, ' '));
    EXPECT_EQ(screen.cursor_row, 1);
    EXPECT_EQ(screen.cursor_column, 0);
}

}  // namespace
}  // namespace host::run
