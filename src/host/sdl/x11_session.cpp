#include "host/sdl/x11_session.h"

#include <cstdio>

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

namespace host::sdl {
namespace {

// Xlib calls this once the connection is gone and would exit(1) after it;
// nothing of the window can be cleaned up any more.
int on_lost_connection(Display* display)
{
    std::fprintf(stderr, "cobalt: lost the connection to the display %s\n", DisplayString(display));
    _exit(1);
}

// The window a window manager names in _NET_SUPPORTING_WM_CHECK on `owner`.
Window supporting_window(Display* display, Window owner, Atom check)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &items, &remaining,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && items == 1) {
        named = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

int ignore_error(Display*, XErrorEvent*)
{
    return 0;
}

XErrorHandler xlib_error_handler = nullptr;

// SDL wakes its own event wait by sending a message to one of its windows
// over a second connection. When that window has just been replaced (a
// renderer that needs another visual makes SDL create the window anew) or
// destroyed (a key ended the show while the message was on its way, and the
// server, serving two connections, took the window's end first), the server
// answers BadWindow, which Xlib's own handler turns into exit(1) long after,
// as late as SDL_Quit: the message was only a nudge, so it is dropped. Every
// other error goes on to Xlib as before.
int forgive_late_wake_up(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return xlib_error_handler(display, error);
}

}  // namespace

int init_video()
{
    XSetIOErrorHandler(on_lost_connection);
    // A second start must not make ours the handler it hands errors on to.
    const XErrorHandler previous = XSetErrorHandler(forgive_late_wake_up);
    if (previous != forgive_late_wake_up) {
        xlib_error_handler = previous;
    }
    return SDL_Init(SDL_INIT_VIDEO);
}

bool window_manager_present(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* const display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window named = supporting_window(display, DefaultRootWindow(display), check);
    if (named == None) {
        return false;
    }
    // A manager that has gone leaves its window named; the window itself
    // must name itself too. Asking about a window that is no more is an
    // error that must not end the program.
    XSync(display, False);
    const auto previous = XSetErrorHandler(ignore_error);
    const bool alive = supporting_window(display, named, check) == named;
    XSync(display, False);
    XSetErrorHandler(previous);
    return alive;
}

}  // namespace host::sdl
