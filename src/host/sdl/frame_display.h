#pragma once
// What the window sink draws through: the window and the way frames reach
// it. Two kinds: the processor painting the window's own pixels
// (WindowDisplay) and SDL's accelerated renderer scaling on the GPU
// (GpuDisplay). Both show the same picture.
#include <stdexcept>

#include "pc/frame.h"

namespace host {

struct DisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;

    // False while the window is hidden or minimised, or where SDL's video
    // driver has no screen: nothing to draw into.
    virtual bool visible() const = 0;
    // Draws and presents at once: the adapter, not the host display, sets
    // the pace. Throws DisplayError.
    virtual void show(const pc::Frame& frame) = 0;
    // Between the window and full screen; if the switch fails, the window
    // simply stays as it was.
    virtual void toggle_full_screen() = 0;
    // Puts the last frame drawn on the screen again, for a window uncovered
    // (by the inspector's window, say) while no new frame comes. Throws
    // DisplayError.
    virtual void redraw() = 0;
};

}  // namespace host
