#include "cobalt_window.h"

#include <algorithm>
#include <string_view>

namespace host {
namespace {

constexpr int DEFAULT_WIDTH = 960;
constexpr int DEFAULT_HEIGHT = 720;

// 960x720 where the desktop has room; on a smaller one the largest 4:3 size
// that fits its usable area.
SDL_Point default_window_size()
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {DEFAULT_WIDTH, DEFAULT_HEIGHT};
    }
    const int height = std::min({DEFAULT_HEIGHT, usable.h * 9 / 10, usable.w * 9 / 10 * 3 / 4});
    return {height * 4 / 3, height};
}

bool video_driver_is(std::string_view name)
{
    const char* const driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) == name;
}

}  // namespace

WindowHandle open_cobalt_window(Uint32 flags)
{
    const SDL_Point size = default_window_size();
    WindowHandle window(SDL_CreateWindow("Cobalt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                         flags | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window) {
        SDL_SetWindowMinimumSize(window.get(), 320, 240);
    }
    return window;
}

bool video_driver_shows_nothing()
{
    return video_driver_is("dummy") || video_driver_is("offscreen");
}

bool window_out_of_sight(SDL_Window* window)
{
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void toggle_desktop_full_screen(SDL_Window* window)
{
    const bool full_screen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full_screen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace host
