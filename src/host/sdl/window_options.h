#pragma once
// The command line of cobalt: how the window starts out.
#include <optional>

#include "host/command_line/command_line.h"
#include "host/scaling/screen_layout.h"
#include "host/sdl/renderer_choice.h"

namespace host::sdl {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct WindowOptions {
    bool full_screen = false;
    std::optional<WindowSize> size;  // the window's first size; the desktop's choice when unset
    scaling::Scaling scaling = scaling::Scaling::sharp;
    RendererRequest renderer = RendererRequest::automatic;
    bool verbose = false;  // say on stderr which drawing path was taken, and why
};

// The size asked for with --size, cut in each direction to the screen's
// usable area (never below the smallest window, 320x240): a window larger
// than the screen would open partly off it.
WindowSize fit_on_screen(WindowSize requested, WindowSize usable);

// Throws UsageError. Returns nothing when --help or --version was asked for
// and has been printed on standard output.
std::optional<WindowOptions> parse_window_options(int argc, const char* const* argv);

}  // namespace host::sdl
