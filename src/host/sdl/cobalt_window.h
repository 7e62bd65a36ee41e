#pragma once
// The window both drawing paths show the intro in: its title, icon, first
// size and limits, the pointer over it, and full screen, with or without a
// window manager.
#include <memory>

#include <SDL.h>

#include "host/sdl/window_options.h"

namespace host::sdl {

class CobaltWindow {
public:
    // Needs SDL's video subsystem; `flags` beside the resizable high-DPI
    // window that both paths have. Full screen from the start if the options
    // say so. Null `get()` when SDL cannot make it (SDL_GetError says why).
    CobaltWindow(const WindowOptions& options, Uint32 flags);

    SDL_Window* get() const { return window_.get(); }
    explicit operator bool() const { return window_ != nullptr; }

    // False while the window is hidden or minimised, or where SDL's video
    // driver has no screen: nothing to draw into.
    bool visible() const;
    // Between the window and full screen; if the switch fails, the window
    // simply stays as it was.
    void toggle_full_screen() { set_full_screen(!full_screen_); }
    bool full_screen() const { return full_screen_; }
    void show_pointer(bool shown);
    // The title says whether the show is paused.
    void set_paused(bool paused);

private:
    struct WindowDeleter { void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); } };

    void set_full_screen(bool on);

    bool without_screen_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    // Without a window manager nobody acts on SDL's full screen request: the
    // window covers the screen itself, and goes back to `windowed_`.
    bool window_manager_ = true;
    bool full_screen_ = false;
    bool pointer_shown_ = true;
    SDL_Rect windowed_{};
};

}  // namespace host::sdl
