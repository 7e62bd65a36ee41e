#pragma once
// Opens the window on the drawing path that --renderer asks for.
#include <memory>
#include <string>

#include "host/sdl/frame_display.h"
#include "host/sdl/renderer_choice.h"
#include "host/sdl/window_options.h"

namespace host::sdl {

// --renderer gpu where SDL's accelerated renderer cannot be had; the text
// says why.
struct GpuUnavailable : DisplayError {
    using DisplayError::DisplayError;
};

struct OpenedDisplay {
    std::unique_ptr<FrameDisplay> display;
    bool on_gpu = false;
    std::string renderer;   // SDL's renderer name, or "surface" for the window's own pixels
    std::string reason;     // one line on what was chosen and why
};

// The window as the options say, on the drawing path their renderer asks
// for. Needs SDL's video subsystem. Throws GpuUnavailable, or DisplayError
// when no window can be opened at all.
OpenedDisplay open_display(const WindowOptions& options);

}  // namespace host::sdl
