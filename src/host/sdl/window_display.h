#pragma once
// The window that shows the adapter's frames. The processor paints them
// into the window's own pixels (SDL's window surface: on X11 shared memory
// the X server shows, no OpenGL), scaled as the options say, and hands over
// only the rows that changed. The last frame is kept, so that the window
// can be drawn again as it is whenever it changes, with the show paused or
// the end screen held as much as while it plays.
#include <memory>
#include <stdexcept>

#include <SDL.h>

#include "pc/frame.h"
#include "png_writer.h"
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
    // The window was resized, uncovered (by the inspector's window, say) or
    // shown again: presents the last frame as the window is now. Throws
    // DisplayError.
    void refresh();
    // Between the window and full screen; if the switch fails, the window
    // simply stays as it was.
    void toggle_full_screen();
    bool full_screen() const { return full_screen_; }
    void show_pointer(bool shown);
    // The title says whether the show is paused.
    void set_paused(bool paused);

    // The last frame shown (no pixels before the first), and the same as the
    // window shows it: its picture area, without the border.
    const pc::Frame& last_frame() const { return last_frame_; }
    RgbImage shown_image() const;

private:
    struct WindowDeleter { void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); } };

    // The window's pixels, cleared to black when SDL made them anew (at a
    // resize); null while the window has no size.
    SDL_Surface* surface(bool& cleared);
    void paint(const pc::Frame& frame, bool repaint_all);
    void set_full_screen(bool on);

    bool without_screen_;
    Scaling scaling_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    // Without a window manager nobody acts on SDL's full screen request: the
    // window covers the screen itself, and goes back to `windowed_`.
    bool window_manager_ = true;
    bool full_screen_ = false;
    bool pointer_shown_ = true;
    SDL_Rect windowed_{};
    SDL_Surface* surface_ = nullptr;
    int surface_width_ = 0, surface_height_ = 0;
    SharpScaler scaler_;
    pc::Frame last_frame_;
};

}  // namespace host
