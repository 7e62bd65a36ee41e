// Where the inspector's window opens, worked out by hand for desktops of
// the usual sizes; the view is 1280x800.
#include "host/sdl/inspector_placement.h"

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

struct Case {
    const char* what;
    SDL_Rect show;
    SDL_Rect usable;
    WindowBorders borders;
    SDL_Rect expected;
    bool beside;
};

TEST(InspectorPlacement, BesideTheShowWhereTheDisplayHasRoomElseAgainstItsEdge)
{
    const Case cases[] = {
        {"a 4K desktop: full size, right of the show", {1440, 720, 960, 720}, {0, 0, 3840, 2160}, {},
         {2400, 720, 1280, 800}, true},
        {"the show at the display's right edge: on its left", {1600, 100, 960, 720}, {0, 0, 2560, 1440}, {},
         {320, 100, 1280, 800}, true},
        {"room for less than the full view: as wide as the room", {0, 0, 960, 720}, {0, 0, 1920, 1200}, {},
         {960, 0, 960, 600}, true},
        {"a second display, the show low on it: moved up to end on it", {1920, 500, 800, 600},
         {1920, 0, 1920, 1080}, {}, {2720, 380, 1120, 700}, true},
        {"borders counted on both windows", {1200, 30, 960, 720}, {0, 0, 3840, 2160}, {30, 5, 5, 5},
         {2170, 30, 1280, 800}, true},
        {"a centred show on 1920x1080: no room, full size at the right edge", {480, 180, 960, 720},
         {0, 0, 1920, 1080}, {30, 5, 5, 5}, {635, 180, 1280, 800}, false},
        {"a full-screen show: over it, at the edge", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {},
         {128, 0, 1152, 720}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const InspectorPlacement placed = place_inspector(test.show, test.usable, test.borders);
        EXPECT_EQ(placed.window.x, test.expected.x);
        EXPECT_EQ(placed.window.y, test.expected.y);
        EXPECT_EQ(placed.window.w, test.expected.w);
        EXPECT_EQ(placed.window.h, test.expected.h);
        EXPECT_EQ(placed.beside, test.beside);
    }
}

}  // namespace
}  // namespace host::sdl
