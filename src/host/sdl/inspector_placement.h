#pragma once
// Where the inspector's window opens: beside the show's window, on the side
// with more room, where the show's display has room there for the view at
// half its size or more; else at its full size against that side's edge of
// the display, covering as little of the show as it can.
#include <SDL_rect.h>

namespace host::sdl {

// The frame a window manager puts round a window, in pixels; all 0 without one.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

struct InspectorPlacement {
    SDL_Rect window;  // the inside of the window, as SDL places and sizes it
    bool beside;      // false where it covers part of the show
};

// `show` is the inside of the show's window, `usable` its display's usable
// area; the inspector's window is taken to get the same `borders`.
InspectorPlacement place_inspector(const SDL_Rect& show, const SDL_Rect& usable, const WindowBorders& borders);

// The view at 1:1 where the display has room, else as large as fits in nine
// tenths of it.
SDL_Point inspector_size(const SDL_Rect& usable);

}  // namespace host::sdl
