#pragma once
// What the window needs to know of an X11 session that SDL does not say.
#include <SDL.h>

namespace host {

// From now on a lost connection to the X server (the server ended, the
// network went) ends the program with one line of ours and status 1,
// instead of Xlib's own report; and a wake-up that SDL sent to a window it
// has since replaced is no error. Does nothing unless SDL drives X11.
void report_lost_x11_connection();

// Whether a window manager looks after `window`'s X server. Without one,
// nobody honours a request for full screen: the window has to cover the
// screen itself. True on other video drivers.
bool window_manager_present(SDL_Window* window);

}  // namespace host
