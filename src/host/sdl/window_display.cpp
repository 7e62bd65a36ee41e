#include "window_display.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "icon.h"
#include "scaled_frame.h"
#include "screen_layout.h"
#include "video_driver.h"
#include "x11_session.h"

namespace host {
namespace {

constexpr int DEFAULT_WIDTH = 960;
constexpr int DEFAULT_HEIGHT = 720;
constexpr int ICON_SIZE = 64;

[[noreturn]] void fail(const char* what)
{
    throw DisplayError(std::string(what) + ": " + SDL_GetError());
}

// Creation failures read "cobalt: cannot open a window: <SDL's reason>".
[[noreturn]] void fail_to_open()
{
    throw DisplayError(SDL_GetError());
}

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
    RgbImage icon = draw_icon(ICON_SIZE);
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGB888);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

}  // namespace

WindowDisplay::WindowDisplay(const WindowOptions& options)
    : without_screen_(video_driver_shows_nothing()), scaling_(options.scaling)
{
    // On X11 the window's pixels go to the X server through shared memory.
    // SDL would otherwise put an OpenGL renderer in between, which costs
    // start-up time and memory, and, where OpenGL itself runs on the
    // processor (Xvfb, no GPU driver), several times the drawing.
    if (video_driver_is("x11")) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    const SDL_Point size = options.size ? SDL_Point{options.size->width, options.size->height} : default_window_size();
    window_.reset(SDL_CreateWindow("Cobalt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        fail_to_open();
    }
    SDL_SetWindowMinimumSize(window_.get(), 320, 240);
    set_icon(window_.get());
    window_manager_ = window_manager_present(window_.get());
    if (options.full_screen) {
        set_full_screen(true);
    }
    bool cleared = false;
    if (surface(cleared) == nullptr || SDL_UpdateWindowSurface(window_.get()) != 0) {
        fail_to_open();
    }
}

bool WindowDisplay::visible() const
{
    return !without_screen_ && (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

SDL_Surface* WindowDisplay::surface(bool& cleared)
{
    SDL_Surface* const pixels = SDL_GetWindowSurface(window_.get());
    if (pixels == nullptr || pixels->w <= 0 || pixels->h <= 0) {
        return nullptr;
    }
    if (pixels->format->BytesPerPixel != 4) {
        throw DisplayError("the window's pixels are not 32-bit (" +
                           std::string(SDL_GetPixelFormatName(pixels->format->format)) + ")");
    }
    cleared = pixels != surface_ || pixels->w != surface_width_ || pixels->h != surface_height_;
    if (cleared) {
        if (SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 0, 0, 0)) != 0) {
            fail("cannot draw");
        }
        surface_ = pixels;
        surface_width_ = pixels->w;
        surface_height_ = pixels->h;
    }
    return pixels;
}

void WindowDisplay::show(const pc::Frame& frame)
{
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
        return;
    }
    last_frame_ = frame;
    paint(last_frame_, false);
}

void WindowDisplay::refresh()
{
    if (!visible() || last_frame_.pixels.empty()) {
        return;
    }
    paint(last_frame_, true);
}

// The layout comes from the pixels SDL hands out now, whatever size was
// asked for: after a switch to full screen that nobody carried out, or a
// window manager's own idea of the size, they are the window as it is.
void WindowDisplay::paint(const pc::Frame& frame, bool repaint_all)
{
    bool cleared = false;
    SDL_Surface* const pixels = surface(cleared);
    if (pixels == nullptr) {
        return;
    }
    cleared = cleared || repaint_all;
    const ScreenLayout layout = layout_screen(frame.width, frame.height, pixels->w, pixels->h, scaling_);
    if (layout.area_width == 0) {
        return;
    }
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t index = 0; index < colours.size(); ++index) {
        const pc::Rgb8 colour = frame.palette[index];
        colours[index] = SDL_MapRGB(pixels->format, colour.red, colour.green, colour.blue);
    }
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) {
        fail("cannot draw");
    }
    const std::vector<SharpScaler::RowSpan> painted =
        scaler_.paint(frame, colours, layout, static_cast<std::uint32_t*>(pixels->pixels), pixels->pitch / 4, cleared);
    if (SDL_MUSTLOCK(pixels)) {
        SDL_UnlockSurface(pixels);
    }
    if (cleared) {
        if (SDL_UpdateWindowSurface(window_.get()) != 0) {
            fail("cannot draw");
        }
        return;
    }
    if (painted.empty()) {
        return;
    }
    std::vector<SDL_Rect> rows;
    rows.reserve(painted.size());
    for (const SharpScaler::RowSpan& span : painted) {
        rows.push_back(SDL_Rect{layout.area_x, span.first, layout.area_width, span.count});
    }
    if (SDL_UpdateWindowSurfaceRects(window_.get(), rows.data(), static_cast<int>(rows.size())) != 0) {
        fail("cannot draw");
    }
}

void WindowDisplay::toggle_full_screen()
{
    set_full_screen(!full_screen_);
}

void WindowDisplay::set_full_screen(bool on)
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

void WindowDisplay::show_pointer(bool shown)
{
    if (shown != pointer_shown_) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        pointer_shown_ = shown;
    }
}

void WindowDisplay::set_paused(bool paused)
{
    SDL_SetWindowTitle(window_.get(), paused ? "Cobalt (paused)" : "Cobalt");
}

RgbImage WindowDisplay::shown_image() const
{
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_.get(), &width, &height);
    if (surface_ != nullptr) {
        width = surface_width_;
        height = surface_height_;
    }
    const ScreenLayout layout = layout_screen(last_frame_.width, last_frame_.height, width, height, scaling_);
    return scale_frame(last_frame_, layout.area_width, layout.area_height, scaling_);
}

}  // namespace host
