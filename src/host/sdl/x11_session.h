#pragma once
// What the window needs to know of an X11 session that SDL does not say.
#include <SDL.h>

namespace host::sdl {

// SDL_Init(SDL_INIT_VIDEO), with the window's handlers of Xlib's errors set
// first: from then on a lost connection to the X server (the server ended,
// the network went) ends the program with one line of ours and status 1,
// instead of Xlib's own report; and a wake-up that SDL sent to a window it
// has since replaced or destroyed is no error. SDL keeps the handler it
// finds when it starts and puts it back when it quits, before it closes its
// connections, whose last errors are read only then: set after SDL_Init,
// ours would be gone by the time they come in. Returns SDL_Init's status.
int init_video();

// Whether a window manager looks after `window`'s X server. Without one,
// nobody honours a request for full screen: the window has to cover the
// screen itself. True on other video drivers.
bool window_manager_present(SDL_Window* window);

}  // namespace host::sdl
