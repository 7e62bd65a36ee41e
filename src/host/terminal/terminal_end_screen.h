#pragma once
// Leaves the final text screen in the terminal that started the program, as
// the program would leave it on a PC's own screen.
namespace host::run { struct TextScreen; }

namespace host::terminal {

enum class TerminalOutcome { written, not_a_terminal, write_failed };

struct TerminalWrite {
    TerminalOutcome outcome;
    int error_number = 0;  // errno of a failed write
};

// Writes the first `lines` lines of the text screen to standard
// output, but only when standard output is a terminal; in colour, or with
// NO_COLOR set (and not empty) the characters alone. A closed or broken
// output is reported, never a crash (SIGPIPE must be ignored by then).
TerminalWrite write_end_screen_to_terminal(const run::TextScreen& screen, int lines);

}  // namespace host::terminal
