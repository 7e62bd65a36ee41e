#include "x11_window_pixels.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace host {
namespace {

struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<X11Window> x11_window(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace

std::optional<ServerGeometry> server_geometry(SDL_Window* window)
{
    const std::optional<X11Window> x11 = x11_window(window);
    XWindowAttributes attributes{};
    if (!x11 || XGetWindowAttributes(x11->display, x11->window, &attributes) == 0) {
        return std::nullopt;
    }
    return ServerGeometry{attributes.width, attributes.height, attributes.map_state == IsViewable};
}

Picture window_pixels(SDL_Window* window, std::string& error)
{
    const std::optional<X11Window> x11 = x11_window(window);
    if (!x11) {
        error = std::string("no X11 window: ") + SDL_GetError();
        return {};
    }
    Display* const display = x11->display;
    const ::Window x_window = x11->window;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, x_window, &attributes) == 0) {
        error = "the window has no attributes";
        return {};
    }
    XImage* const image = XGetImage(display, x_window, 0, 0, static_cast<unsigned>(attributes.width),
                                    static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        error = "XGetImage failed";
        return {};
    }
    Picture picture{attributes.width, attributes.height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height));
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        }
    }
    XDestroyImage(image);
    return picture;
}

}  // namespace host
