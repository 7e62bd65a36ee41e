#pragma once
// The window both drawing paths show the intro in: its title, size and
// limits, and the states they treat alike.
#include <memory>

#include <SDL.h>

namespace host {

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;

// Needs SDL's video subsystem; `flags` beside the resizable high-DPI window
// that both paths have. Null when SDL cannot make it (SDL_GetError says why).
WindowHandle open_cobalt_window(Uint32 flags);

// SDL's dummy and offscreen drivers have no screen: frames drawn for them
// would cost the processor and show nowhere.
bool video_driver_shows_nothing();

// Hidden or minimised.
bool window_out_of_sight(SDL_Window* window);

// Between the window and desktop full screen.
void toggle_desktop_full_screen(SDL_Window* window);

}  // namespace host
