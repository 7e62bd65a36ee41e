#pragma once
// The window that shows the adapter's frames. The processor paints them
// into the window's own pixels (SDL's window surface: on X11 shared memory
// the X server shows, no OpenGL), scaled as the options say, and hands over
// only the rows that changed.
#include <memory>
#include <stdexcept>

#include <SDL.h>

#include "pc/frame.h"
#include "sharp_scaler.h"
#include "window_options.h"

namespace host {

struct DisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class WindowDisplay {
public:
    // Needs SDL's video subsystem; throws DisplayError when the window or
    // its pixels cannot be had.
    explicit WindowDisplay(const WindowOptions& options = {});

    // False while the window is hidden or minimised, or where SDL's video
    // driver has no screen: nothing to draw into.
    bool visible() const;
    // Draws and presents at once: the adapter, not the host display, sets
    // the pace. Throws DisplayError.
    void show(const pc::Frame& frame);
    // Between the window and full screen; if the switch fails, the window
    // simply stays as it was.
    void toggle_full_screen();
    bool full_screen() const { return full_screen_; }

private:
    struct WindowDeleter { void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); } };

    // The window's pixels, cleared to black when SDL made them anew (at a
    // resize); null while the window has no size.
    SDL_Surface* surface(bool& cleared);
    void set_full_screen(bool on);

    bool without_screen_;
    Scaling scaling_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    // Without a window manager nobody acts on SDL's full screen request: the
    // window covers the screen itself, and goes back to `windowed_`.
    bool window_manager_ = true;
    bool full_screen_ = false;
    SDL_Rect windowed_{};
    SDL_Surface* surface_ = nullptr;
    int surface_width_ = 0, surface_height_ = 0;
    SharpScaler scaler_;
};

}  // namespace host
