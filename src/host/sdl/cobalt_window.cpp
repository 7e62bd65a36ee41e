#include "host/sdl/cobalt_window.h"

#include <algorithm>

#include "host/icon/icon_pictures.h"
#include "host/sdl/video_driver.h"
#include "host/sdl/x11_session.h"

namespace host::sdl {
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

void set_icon(SDL_Window* window)
{
    auto pixels = icon::WINDOW_ICON;
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), icon::WINDOW_ICON_SIZE, icon::WINDOW_ICON_SIZE, 32, icon::WINDOW_ICON_SIZE * 4,
        SDL_PIXELFORMAT_RGB888);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

}  // namespace

CobaltWindow::CobaltWindow(const WindowOptions& options, Uint32 flags)
    : without_screen_(video_driver_shows_nothing())
{
    const SDL_Point size = options.size ? SDL_Point{options.size->width, options.size->height} : default_window_size();
    window_.reset(SDL_CreateWindow("Cobalt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   flags | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        return;
    }
    SDL_SetWindowMinimumSize(window_.get(), 320, 240);
    set_icon(window_.get());
    window_manager_ = window_manager_present(window_.get());
    if (options.full_screen) {
        set_full_screen(true);
    }
}

bool CobaltWindow::visible() const
{
    return !without_screen_ && (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void CobaltWindow::set_full_screen(bool on)
{
    if (window_manager_) {
        if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
            full_screen_ = on;
        }
        return;
    }
    if (on) {
        SDL_Rect screen{};
        const int display = SDL_GetWindowDisplayIndex(window_.get());
        if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) {
            return;
        }
        SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_.get(), &windowed_.w, &windowed_.h);
        SDL_SetWindowPosition(window_.get(), screen.x, screen.y);
        SDL_SetWindowSize(window_.get(), screen.w, screen.h);
    } else {
        SDL_SetWindowSize(window_.get(), windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
    }
    full_screen_ = on;
}

void CobaltWindow::show_pointer(bool shown)
{
    if (shown != pointer_shown_) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        pointer_shown_ = shown;
    }
}

void CobaltWindow::set_paused(bool paused)
{
    SDL_SetWindowTitle(window_.get(), paused ? "Cobalt (paused)" : "Cobalt");
}

}  // namespace host::sdl
