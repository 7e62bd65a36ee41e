#include "host/sdl/window_display.h"

#include <array>
#include <string>
#include <vector>

#include "host/scaling/scaled_frame.h"
#include "host/scaling/screen_layout.h"
#include "host/sdl/video_driver.h"

namespace host::sdl {
namespace {

[[noreturn]] void fail(const char* what)
{
    throw DisplayError(std::string(what) + ": " + SDL_GetError());
}

// Creation failures read "cobalt: cannot open a window: <SDL's reason>".
[[noreturn]] void fail_to_open()
{
    throw DisplayError(SDL_GetError());
}

}  // namespace

WindowDisplay::WindowDisplay(const WindowOptions& options) : scaling_(options.scaling), window_(options, 0)
{
    if (!window_) {
        fail_to_open();
    }
    // On X11 the window's pixels go to the X server through shared memory.
    // SDL would otherwise put an OpenGL renderer in between (when it makes
    // the pixels, below), which costs start-up time and memory, and, where
    // OpenGL itself runs on the processor (Xvfb, no GPU driver), several
    // times the drawing.
    if (video_driver_is("x11")) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    bool cleared = false;
    if (surface(cleared) == nullptr || SDL_UpdateWindowSurface(window_.get()) != 0) {
        fail_to_open();
    }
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
    if (!window_.visible() || last_frame_.pixels.empty()) {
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
    const scaling::ScreenLayout layout =
        scaling::layout_screen(frame.width, frame.height, pixels->w, pixels->h, scaling_);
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
    const std::vector<scaling::SharpScaler::RowSpan> painted =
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
    for (const scaling::SharpScaler::RowSpan& span : painted) {
        rows.push_back(SDL_Rect{layout.area_x, span.first, layout.area_width, span.count});
    }
    if (SDL_UpdateWindowSurfaceRects(window_.get(), rows.data(), static_cast<int>(rows.size())) != 0) {
        fail("cannot draw");
    }
}

files::RgbImage WindowDisplay::shown_image() const
{
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_.get(), &width, &height);
    if (surface_ != nullptr) {
        width = surface_width_;
        height = surface_height_;
    }
    const scaling::ScreenLayout layout =
        scaling::layout_screen(last_frame_.width, last_frame_.height, width, height, scaling_);
    return scaling::scale_frame_area(last_frame_, layout);
}

}  // namespace host::sdl
