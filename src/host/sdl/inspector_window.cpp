#include "host/sdl/inspector_window.h"

#include <algorithm>
#include <string>

#include "host/sdl/frame_display.h"
#include "host/sdl/inspector_placement.h"
#include "host/sdl/video_driver.h"

namespace host::sdl {
namespace {

[[noreturn]] void fail(const char* what)
{
    throw DisplayError(std::string(what) + ": " + SDL_GetError());
}

// Beside the show where its display has room; where the display's area
// cannot be had, wherever SDL puts a new window.
InspectorPlacement placement_beside(SDL_Window* show)
{
    const int display = SDL_GetWindowDisplayIndex(show);
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        const SDL_Point size = inspector_size({});
        return {{SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x, size.y}, false};
    }
    SDL_Rect shown{};
    SDL_GetWindowPosition(show, &shown.x, &shown.y);
    SDL_GetWindowSize(show, &shown.w, &shown.h);
    WindowBorders borders;
    if (SDL_GetWindowBordersSize(show, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) {
        borders = {};
    }
    return place_inspector(shown, usable, borders);
}

}  // namespace

InspectorWindow::InspectorWindow(SDL_Window* show) : show_(show)
{
    // Its pixels go to the X server through shared memory, whichever path
    // draws the show: SDL would otherwise put an OpenGL renderer behind the
    // window's pixels, and make the window again for it at the first draw.
    if (video_driver_is("x11")) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    const SDL_Rect place = placement_beside(show).window;
    window_.reset(SDL_CreateWindow("Cobalt - inspector", place.x, place.y, place.w, place.h, SDL_WINDOW_RESIZABLE));
    if (!window_) {
        fail("cannot open the inspector");
    }
    SDL_SetWindowMinimumSize(window_.get(), inspect::VIEW_WIDTH / 4, inspect::VIEW_HEIGHT / 4);
}

// Without a window manager the keyboard's focus stays where a window sets
// it, and SDL set it on the inspector's when it appeared: gone with it, the
// focus would be nowhere and the show would get no more keys.
InspectorWindow::~InspectorWindow()
{
    const bool focused = SDL_GetKeyboardFocus() == window_.get();
    window_.reset();
    if (focused) {
        SDL_RaiseWindow(show_);
        SDL_SetWindowInputFocus(show_);
    }
}

void InspectorWindow::show(pc::Inspection inspection)
{
    inspection_ = std::move(inspection);
    draw();
}

void InspectorWindow::point_at(std::optional<SDL_Point> point)
{
    std::optional<int> entry;
    SDL_Surface* const pixels = SDL_GetWindowSurface(window_.get());
    if (point && pixels != nullptr) {
        const SDL_Rect area = view_area(*pixels);
        if (area.w > 0 && area.h > 0) {
            entry = inspect::palette_entry_at((point->x - area.x) * inspect::VIEW_WIDTH / area.w,
                                              (point->y - area.y) * inspect::VIEW_HEIGHT / area.h);
        }
    }
    if (entry != choices_.palette_entry) {
        choices_.palette_entry = entry;
        draw();
    }
}

SDL_Rect InspectorWindow::view_area(const SDL_Surface& pixels) const
{
    const int width = std::min(pixels.w, pixels.h * inspect::VIEW_WIDTH / inspect::VIEW_HEIGHT);
    const int height = width * inspect::VIEW_HEIGHT / inspect::VIEW_WIDTH;
    return {(pixels.w - width) / 2, (pixels.h - height) / 2, width, height};
}

void InspectorWindow::draw()
{
    if (!inspection_) {
        return;
    }
    view_ = inspect::render_inspector(*inspection_, choices_);
    redraw();
}

void InspectorWindow::redraw()
{
    SDL_Surface* const pixels = SDL_GetWindowSurface(window_.get());
    if (!view_ || pixels == nullptr || pixels->w <= 0 || pixels->h <= 0) {
        return;
    }
    // The canvas's bytes lent to SDL for the one blit, not copied.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(view_->bytes().data()), view_->width(),
                                           view_->height(), 32, view_->width() * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!picture) {
        fail("cannot draw the inspector");
    }
    SDL_Rect area = view_area(*pixels);
    if (SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 0, 0, 0)) != 0 ||
        SDL_BlitScaled(picture.get(), nullptr, pixels, &area) != 0 || SDL_UpdateWindowSurface(window_.get()) != 0) {
        fail("cannot draw the inspector");
    }
}

}  // namespace host::sdl
