#include "host/sdl/video_driver.h"

#include <cstdlib>

#include <SDL.h>

namespace host::sdl {
namespace {

bool set(const char* variable)
{
    const char* const value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

bool without_screen(std::string_view driver)
{
    return driver == "dummy" || driver == "offscreen";
}

// Wayland clients find the compositor's socket in XDG_RUNTIME_DIR, unless
// WAYLAND_DISPLAY gives its full path.
bool wayland_reachable()
{
    const char* const socket = std::getenv("WAYLAND_DISPLAY");
    return set("XDG_RUNTIME_DIR") || (socket != nullptr && socket[0] == '/');
}

}  // namespace

bool choose_video_drivers()
{
    if (set("SDL_VIDEODRIVER")) {
        return false;
    }
    std::string drivers;
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
        const std::string_view driver = SDL_GetVideoDriver(index);
        if (without_screen(driver) || (driver == "wayland" && !wayland_reachable())) {
            continue;
        }
        drivers += (drivers.empty() ? "" : ",") + std::string(driver);
    }
    // An empty list would mean "any", the very fallback to keep out.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.empty() ? "none" : drivers.c_str());
    return true;
}

std::string missing_display_reason()
{
    if (const char* const x_display = std::getenv("DISPLAY"); x_display != nullptr && x_display[0] != '\0') {
        return std::string("found no display to open a window on (nothing answers at DISPLAY=") + x_display + ")";
    }
    return "found no display to open a window on (DISPLAY is not set)";
}

bool video_driver_is(std::string_view name)
{
    const char* const driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) == name;
}

bool video_driver_shows_nothing()
{
    return video_driver_is("dummy") || video_driver_is("offscreen");
}

}  // namespace host::sdl
