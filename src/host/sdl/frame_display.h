#pragma once
// What the window sink draws through: the window and the way frames reach
// it. Two kinds: the processor painting the window's own pixels
// (WindowDisplay) and SDL's accelerated renderer scaling on the GPU
// (GpuDisplay). Both show the same picture, and both keep the last frame,
// so that the window can be drawn again as it is whenever it changes, with
// the show paused or the end screen held as much as while it plays.
#include <stdexcept>

#include "host/files/png_writer.h"
#include "pc/frame.h"

struct SDL_Window;

namespace host::sdl {

struct DisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;

    // False while the window is hidden or minimised, or where SDL's video
    // driver has no screen: nothing to draw into.
    virtual bool visible() const = 0;
    // The window itself, for the windows that open beside it.
    virtual SDL_Window* window() const = 0;
    // Draws and presents at once: the adapter, not the host display, sets
    // the pace. Throws DisplayError.
    virtual void show(const pc::Frame& frame) = 0;
    // The window was resized, uncovered (by the inspector's window, say) or
    // shown again: presents the last frame as the window is now. Throws
    // DisplayError.
    virtual void refresh() = 0;
    // Between the window and full screen; if the switch fails, the window
    // simply stays as it was.
    virtual void toggle_full_screen() = 0;
    virtual bool full_screen() const = 0;
    virtual void show_pointer(bool shown) = 0;
    // The title says whether the show is paused.
    virtual void set_paused(bool paused) = 0;

    // The last frame shown (no pixels before the first), and the same as the
    // window shows it: its picture area, without the border.
    virtual const pc::Frame& last_frame() const = 0;
    virtual files::RgbImage shown_image() const = 0;
};

}  // namespace host::sdl
