#include "host/sdl/x11_direct_rendering.h"

#include <initializer_list>

#include <X11/Xlib.h>

namespace host::sdl {

bool x11_offers_direct_rendering()
{
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return true;
    }
    bool offered = false;
    // DRI3 and DRI2 for Mesa's drivers; NV-GLX for the one that brings
    // its own server side.
    for (const char* const extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, first_event = 0, first_error = 0;
        if (XQueryExtension(display, extension, &opcode, &first_event, &first_error) != 0) {
            offered = true;
            break;
        }
    }
    XCloseDisplay(display);
    return offered;
}

}  // namespace host::sdl
