#pragma once
// The window drawn by the processor: it paints the adapter's frames
// into the window's own pixels (SDL's window surface: on X11 shared memory
// the X server shows, no OpenGL), scaled as the options say, and hands over
// only the rows that changed.
#include <SDL.h>

#include "host/scaling/sharp_scaler.h"
#include "host/sdl/cobalt_window.h"
#include "host/sdl/frame_display.h"
#include "host/sdl/window_options.h"

namespace host::sdl {

class WindowDisplay final : public FrameDisplay {
public:
    // Needs SDL's video subsystem; throws DisplayError when the window or
    // its pixels cannot be had.
    explicit WindowDisplay(const WindowOptions& options = {});

    CobaltWindow& window() override { return window_; }
    const CobaltWindow& window() const override { return window_; }
    void show(const pc::Frame& frame) override;
    void refresh() override;

    const pc::Frame& last_frame() const override { return last_frame_; }
    files::RgbImage shown_image() const override;

private:
    // The window's pixels, cleared to black when SDL made them anew (at a
    // resize); null while the window has no size.
    SDL_Surface* surface(bool& cleared);
    void paint(const pc::Frame& frame, bool repaint_all);

    scaling::Scaling scaling_;
    CobaltWindow window_;
    SDL_Surface* surface_ = nullptr;
    int surface_width_ = 0, surface_height_ = 0;
    scaling::SharpScaler scaler_;
    pc::Frame last_frame_;
};

}  // namespace host::sdl
