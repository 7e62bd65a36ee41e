#include "host/sdl/window_options.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include <CLI/CLI.hpp>

namespace host::sdl {
namespace {

constexpr const char* DESCRIPTION =
    "Plays the intro in a window on an emulated PC with a VGA adapter. Any key ends the animation;\n"
    "on the end screen, any key closes the window, and the end screen is left in the terminal.";

constexpr const char* KEYS_AND_STATUS =
    "\nKeys kept by the window (they never reach the emulated PC):\n"
    "  Alt+Enter          full screen on and off\n"
    "  Ctrl+F5            screenshot: the frame as the adapter shows it (indexed PNG) and as the\n"
    "                     window shows it (4:3), into the pictures folder or the current folder\n"
    "  Pause, Ctrl+F9     pause and resume the show\n"
    "  Ctrl+F10           while paused, one frame on\n"
    "  Ctrl+F12           the inspector: the adapter's pages, planes, DAC, registers and the\n"
    "                     frame's timeline, in a window of its own (Esc there closes it)\n"
    "The mouse pointer hides in full screen, and over the window when still for 3 seconds.\n"
    "Exit status: 0 the show ended or the window was closed, 1 no window could be opened or drawn\n"
    "into, the display went away, or the end screen or COBALT_FRAME_LOG could not be written, 2 bad\n"
    "options, 128+N ended by signal N.";

constexpr int MIN_WINDOW_WIDTH = 320;
constexpr int MIN_WINDOW_HEIGHT = 240;
constexpr int MAX_WINDOW_SIDE = 16384;

int parse_side(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        return -1;
    }
    return value;
}

WindowSize parse_size(const std::string& text)
{
    const std::size_t cross = text.find('x');
    const int width = cross == std::string::npos ? -1 : parse_side(std::string_view(text).substr(0, cross));
    const int height = cross == std::string::npos ? -1 : parse_side(std::string_view(text).substr(cross + 1));
    if (width < MIN_WINDOW_WIDTH || height < MIN_WINDOW_HEIGHT || width > MAX_WINDOW_SIDE ||
        height > MAX_WINDOW_SIDE) {
        throw command_line::UsageError("--size: \"" + text +
                                       "\" is not a window size; it takes WIDTHxHEIGHT in pixels, from " +
                                       std::to_string(MIN_WINDOW_WIDTH) + "x" + std::to_string(MIN_WINDOW_HEIGHT) +
                                       " up, e.g. 1280x960");
    }
    return WindowSize{width, height};
}

}  // namespace

WindowSize fit_on_screen(WindowSize requested, WindowSize usable)
{
    return {std::max(MIN_WINDOW_WIDTH, std::min(requested.width, usable.width)),
            std::max(MIN_WINDOW_HEIGHT, std::min(requested.height, usable.height))};
}

namespace {

scaling::Scaling parse_scaling(const std::string& text)
{
    static const std::map<std::string, scaling::Scaling> names = {
        {"sharp", scaling::Scaling::sharp},
        {"integer", scaling::Scaling::integer},
        {"nearest", scaling::Scaling::nearest}};
    const auto found = names.find(text);
    if (found == names.end()) {
        throw command_line::UsageError("--scaling: \"" + text +
                                       "\" is not a scaling; it takes sharp, integer or nearest");
    }
    return found->second;
}

RendererRequest parse_renderer(const std::string& text)
{
    const std::optional<RendererRequest> request = parse_renderer_request(text);
    if (!request) {
        throw command_line::UsageError("--renderer: \"" + text + "\" is not a renderer; it takes auto, gpu or cpu");
    }
    return *request;
}

}  // namespace

std::optional<WindowOptions> parse_window_options(int argc, const char* const* argv)
{
    WindowOptions options;
    std::string size;
    std::string scaling;
    CLI::App app(DESCRIPTION, "cobalt");
    app.footer(KEYS_AND_STATUS);
    app.add_flag("--fullscreen", options.full_screen, "Start in full screen (Alt+Enter switches)");
    app.add_option("--size", size, "The window's first size in pixels, e.g. 1280x960; cut to the screen's usable area")->type_name("WxH");
    app.add_option("--scaling", scaling,
                   "sharp: whole multiples, then smoothed to fill the 4:3 area (the default);\n"
                   "integer: whole multiples only, square pixels, a black border around;\n"
                   "nearest: nearest neighbour to fill the 4:3 area")
        ->type_name("MODE");
    std::string renderer;
    app.add_option("--renderer", renderer,
                   "gpu: scaled on the GPU through SDL's accelerated renderer (OpenGL);\n"
                   "cpu: scaled by the processor into the window's own pixels;\n"
                   "auto: the GPU where OpenGL runs on one, else the processor (the default)")
        ->type_name("WHERE");
    app.add_flag("--verbose", options.verbose, "Say on standard error which drawing path was taken, and why");
    if (command_line::parse_command_line(app, argc, argv) != command_line::CommandLine::run) {
        return std::nullopt;
    }
    if (app.count("--size") != 0) {
        options.size = parse_size(size);
    }
    if (app.count("--scaling") != 0) {
        options.scaling = parse_scaling(scaling);
    }
    if (app.count("--renderer") != 0) {
        options.renderer = parse_renderer(renderer);
    }
    return options;
}

}  // namespace host::sdl
