#pragma once
// The inspector in a window of its own beside the show's: the view of the
// adapter as the last frame left it, scaled to the window, with the DAC
// entry under the pointer spelled out.
#include <memory>
#include <optional>

#include <SDL.h>

#include "host/inspect/inspector_view.h"
#include "pc/inspection.h"

namespace host::sdl {

class InspectorWindow {
public:
    // Opens beside `show`, the show's window (see inspector_placement.h);
    // closed, it hands the keyboard back to `show` if it had it. Throws
    // DisplayError when the window cannot be had.
    explicit InspectorWindow(SDL_Window* show);
    ~InspectorWindow();
    InspectorWindow(const InspectorWindow&) = delete;
    InspectorWindow& operator=(const InspectorWindow&) = delete;

    Uint32 id() const { return SDL_GetWindowID(window_.get()); }
    // Draws the view of `inspection` and keeps it for redrawing. Throws DisplayError.
    void show(pc::Inspection inspection);
    // The pointer moved to (x, y) of the window (or left it: nullopt); the
    // view is redrawn when that changes the entry spelled out.
    void point_at(std::optional<SDL_Point> point);
    // Puts the view on the screen again (after the window was uncovered).
    void redraw();

private:
    struct WindowDeleter { void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); } };

    void draw();
    // Where the view lies in the window's pixels: as large as fits, 16:10 kept.
    SDL_Rect view_area(const SDL_Surface& pixels) const;

    SDL_Window* show_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::optional<pc::Inspection> inspection_;
    inspect::ViewChoices choices_;
    std::optional<inspect::RgbaCanvas> view_;
};

}  // namespace host::sdl
