#pragma once
// A window's pixels as the X server shows them, for tests that look at what
// a user would see. Apart, since Xlib's macros (None, Bool, Status) clash
// with other headers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

namespace host {

// Pixels as 0xRRGGBB, row-major.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The window's size as the X server has it, and whether it is on screen
// (mapped, with its parents); nothing when the window is not on X11.
struct ServerGeometry {
    int width = 0;
    int height = 0;
    bool viewable = false;
};
std::optional<ServerGeometry> server_geometry(SDL_Window* window);

// Asked on SDL's own connection, so that it comes after what SDL has just
// handed over. Empty, with `error` set, when the window is not on X11.
Picture window_pixels(SDL_Window* window, std::string& error);

}  // namespace host
