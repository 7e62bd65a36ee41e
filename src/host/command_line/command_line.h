#pragma once
// What both programs' command lines share: an option library of their own
// choosing reads them, and these put its outcome in the programs' own words.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace CLI { class App; }

namespace host::command_line {

// One line saying what is wrong with the command line; exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The known option that `given` (an option as typed, "--frmaes=5" or "-o")
// most likely meant: one it starts, or one a slip or two of the keys away;
// empty when none is close.
std::string nearest_option(std::string_view given, const std::vector<std::string>& known);

enum class CommandLine { run, help_shown, version_shown };

// Parses with `app`, to which it adds --version. An argument the app does
// not take is reported in our words, an unknown option with the nearest
// known one.
// --help and --version print to standard output. Throws UsageError.
CommandLine parse_command_line(CLI::App& app, int argc, const char* const* argv);

}  // namespace host::command_line
