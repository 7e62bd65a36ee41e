#include "host/sdl/inspector_placement.h"

#include <algorithm>

#include "host/inspect/inspector_view.h"

namespace host::sdl {

SDL_Point inspector_size(const SDL_Rect& usable)
{
    if (usable.w <= 0 || usable.h <= 0) {
        return {inspect::VIEW_WIDTH, inspect::VIEW_HEIGHT};
    }
    const int width = std::min(
        {inspect::VIEW_WIDTH, usable.w * 9 / 10, usable.h * 9 / 10 * inspect::VIEW_WIDTH / inspect::VIEW_HEIGHT});
    return {width, width * inspect::VIEW_HEIGHT / inspect::VIEW_WIDTH};
}

InspectorPlacement place_inspector(const SDL_Rect& show, const SDL_Rect& usable, const WindowBorders& borders)
{
    const int frame_width = borders.left + borders.right;
    const int show_left = show.x - borders.left;
    const int show_right = show.x + show.w + borders.right;
    const int room_right = usable.x + usable.w - show_right - frame_width;
    const int room_left = show_left - usable.x - frame_width;
    const bool right = room_right >= room_left;
    const SDL_Point full = inspector_size(usable);
    const int beside_width = std::min(full.x, right ? room_right : room_left);
    const bool beside = beside_width >= inspect::VIEW_WIDTH / 2;
    const int width = beside ? beside_width : full.x;
    const int height = width * inspect::VIEW_HEIGHT / inspect::VIEW_WIDTH;
    int x = 0;
    if (beside) {
        x = right ? show_right + borders.left : show_left - borders.right - width;
    } else {
        x = right ? usable.x + usable.w - borders.right - width : usable.x + borders.left;
    }
    // Level with the show, moved up as far as it must to end on the display.
    const int lowest = usable.y + usable.h - borders.bottom - height;
    const int y = std::max(usable.y + borders.top, std::min(show.y, lowest));
    return {{x, y, width, height}, beside};
}

}  // namespace host::sdl
