#pragma once
// The window that shows the adapter's frames. The processor paints them
// into the window's own pixels (SDL's window surface: on X11 shared memory
// the X server shows, no OpenGL), sharp and smoothed to the 4:3 area as
// SharpScaler does, and hands over only the rows that changed.
#include <SDL.h>

#include "cobalt_window.h"
#include "frame_display.h"
#include "sharp_scaler.h"

namespace host {

class WindowDisplay final : public FrameDisplay {
public:
    // Needs SDL's video subsystem; throws DisplayError when the window or
    // its pixels cannot be had.
    WindowDisplay();

    bool visible() const override;
    void show(const pc::Frame& frame) override;
    void toggle_full_screen() override;

private:
    // The window's pixels, cleared to black when SDL made them anew (at a
    // resize); null while the window has no size.
    SDL_Surface* surface(bool& cleared);

    bool without_screen_;
    WindowHandle window_;
    SDL_Surface* surface_ = nullptr;
    int surface_width_ = 0, surface_height_ = 0;
    SharpScaler scaler_;
};

}  // namespace host
