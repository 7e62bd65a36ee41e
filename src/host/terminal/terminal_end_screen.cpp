#include "host/terminal/terminal_end_screen.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/ioctl.h>
#include <unistd.h>

#include "host/run/text_screen.h"
#include "host/terminal/text_screen_ansi.h"

namespace host::terminal {
namespace {

int terminal_columns(int fd)
{
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return pc::TEXT_COLUMNS;
}

// Returns 0, or the errno of the write that failed.
int write_all(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The convention of NO_COLOR (no-color.org): set and not empty, it asks a
// program for no colours of its own, and the art's are the only ones here.
TextColours colours_wanted()
{
    const char* const no_colour = std::getenv("NO_COLOR");
    return no_colour != nullptr && *no_colour != '\0' ? TextColours::left_out : TextColours::shown;
}

}  // namespace

TerminalWrite write_end_screen_to_terminal(const run::TextScreen& screen, int lines)
{
    if (isatty(STDOUT_FILENO) == 0) {
        return {TerminalOutcome::not_a_terminal};
    }
    const std::string text = text_screen_ansi(screen.cells, lines, terminal_columns(STDOUT_FILENO), colours_wanted());
    const int error_number = write_all(STDOUT_FILENO, text);
    if (error_number != 0) {
        return {TerminalOutcome::write_failed, error_number};
    }
    return {TerminalOutcome::written};
}

}  // namespace host::terminal
