#pragma once
// Which of SDL's video drivers the window may get. Where SDL finds no
// display it falls back on a driver without a screen (dummy, offscreen), and
// the show would play unseen, waiting for a key nobody can press. Such a
// driver is used only when named in SDL_VIDEODRIVER.
#include <string>
#include <string_view>

namespace host::sdl {

// Before SDL's video starts: unless SDL_VIDEODRIVER names drivers, lets
// SDL try only those that can show a window, and not Wayland where there is
// no Wayland session to reach (it would only print a line of its own).
// Returns whether it chose, that is whether SDL_VIDEODRIVER was unset.
bool choose_video_drivers();

// Why no driver of those chosen started: one clause, saying which display
// was looked for.
std::string missing_display_reason();

bool video_driver_is(std::string_view name);

// SDL's dummy and offscreen drivers have no screen: frames drawn for them
// would cost the processor and show nowhere.
bool video_driver_shows_nothing();

}  // namespace host::sdl
