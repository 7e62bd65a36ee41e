#pragma once
// What the window sink draws through: the window and the way frames reach
// it. Two kinds: the processor painting the window's own pixels
// (WindowDisplay) and SDL's accelerated renderer scaling on the GPU
// (GpuDisplay). Both show the same picture, and both keep the last frame,
// so that the window can be drawn again as it is whenever it changes, with
// the show paused or the end screen held as much as while it plays.
#include <stdexcept>

#include "host/files/png_writer.h"
#include "host/sdl/cobalt_window.h"
#include "pc/frame.h"

namespace host::sdl {

struct DisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;

    // The window itself: whether it can be seen, its screen mode, pointer
    // and title are its own, the same whichever way frames reach it.
    virtual CobaltWindow& window() = 0;
    virtual const CobaltWindow& window() const = 0;
    // Draws and presents at once: the adapter, not the host display, sets
    // the pace. Throws DisplayError.
    virtual void show(const pc::Frame& frame) = 0;
    // The window was resized, uncovered (by the inspector's window, say) or
    // shown again: presents the last frame as the window is now. Throws
    // DisplayError.
    virtual void refresh() = 0;

    // The last frame shown (no pixels before the first), and the same as the
    // window shows it: its picture area, without the border.
    virtual const pc::Frame& last_frame() const = 0;
    virtual files::RgbImage shown_image() const = 0;
};

}  // namespace host::sdl
