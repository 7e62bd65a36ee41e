#include "host/command_line/command_line.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <numeric>

#include <CLI/CLI.hpp>

#include "host/command_line/version.h"

namespace host::command_line {
namespace {

std::string_view option_name(std::string_view argument)
{
    argument = argument.substr(0, argument.find('='));
    while (!argument.empty() && argument.front() == '-') {
        argument.remove_prefix(1);
    }
    return argument;
}

std::size_t edit_distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::vector<std::string> long_option_names(const CLI::App& app)
{
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
    }
    return names;
}

[[noreturn]] void reject_argument(const std::string& argument, const CLI::App& app)
{
    if (argument.size() < 2 || argument.front() != '-') {
        throw UsageError("unexpected argument \"" + argument + "\" (this program takes options only)");
    }
    const std::string nearest = nearest_option(argument, long_option_names(app));
    const std::string name = argument.substr(0, argument.find('='));
    throw UsageError("unknown option " + name + (nearest.empty() ? "" : " (did you mean " + nearest + "?)"));
}

const CLI::Option* long_option(const CLI::App& app, std::string_view argument)
{
    if (!argument.starts_with("--")) {
        return nullptr;
    }
    const std::string name(argument.substr(2, argument.find('=') - 2));
    for (const CLI::Option* option : app.get_options()) {
        const std::vector<std::string>& names = option->get_lnames();
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            return option;
        }
    }
    return nullptr;
}

// The mistakes with an option's value, told before the option library meets
// them: it would say them in its own words ("At Most 1 required but received
// 2"), or take the next option for the value and blame what follows it.
void check_option_values(const CLI::App& app, int argc, const char* const* argv)
{
    std::vector<const CLI::Option*> seen;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const CLI::Option* option = long_option(app, argument);
        if (option == nullptr) {
            continue;
        }
        const std::string name(argument.substr(0, argument.find('=')));
        if (option->get_items_expected_min() == 0) {
            if (argument.find('=') != std::string_view::npos) {
                throw UsageError(name + " takes no value");
            }
            continue;
        }
        const std::string wanted = "a value (" + option->get_type_name() + ")";
        if (std::find(seen.begin(), seen.end(), option) != seen.end()) {
            throw UsageError(name + " is given twice; give it once");
        }
        seen.push_back(option);
        if (argument.find('=') != std::string_view::npos) {
            if (argument.ends_with("=")) {
                throw UsageError(name + " needs " + wanted + " after the \"=\"");
            }
            continue;
        }
        if (index + 1 == argc) {
            throw UsageError(name + " needs " + wanted + " after it");
        }
        const std::string_view next = argv[index + 1];
        if (long_option(app, next) != nullptr) {
            throw UsageError(name + " needs " + wanted + " before " + std::string(next.substr(0, next.find('='))));
        }
        ++index;
    }
}

}  // namespace

std::string nearest_option(std::string_view given, const std::vector<std::string>& known)
{
    const std::string_view name = option_name(given);
    if (name.empty()) {
        return {};
    }
    std::string best;
    std::size_t best_distance = std::min<std::size_t>(2, (name.size() + 1) / 2) + 1;
    for (const std::string& candidate : known) {
        const std::string_view candidate_name = option_name(candidate);
        const std::size_t distance =
            candidate_name.starts_with(name) ? 0 : edit_distance(name, candidate_name);
        if (distance < best_distance) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best;
}

CommandLine parse_command_line(CLI::App& app, int argc, const char* const* argv)
{
    app.allow_extras();
    app.set_version_flag("--version", std::string(program_version()), "Print the version and exit");
    try {
        if (std::none_of(argv + 1, argv + argc, [](std::string_view argument) {
                return argument == "--help" || argument == "-h" || argument == "--version";
            })) {
            check_option_values(app, argc, argv);
        }
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return CommandLine::help_shown;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.get_name() << ' ' << program_version() << '\n';
        return CommandLine::version_shown;
    } catch (const CLI::ParseError& error) {
        // The library's own words name the option; they are one line.
        std::string message = error.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        throw UsageError(message);
    }
    const std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) {
        reject_argument(extras.front(), app);
    }
    return CommandLine::run;
}

}  // namespace host::command_line
