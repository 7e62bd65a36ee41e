// What the fault tests need of the X server that xdotool does not offer.
//   x11_window_tool close WINDOW
//     presses the window's close button as a window manager does: a
//     WM_DELETE_WINDOW client message (Xvfb has no window manager to send it).
//   x11_window_tool wait-gone WINDOW SECONDS
//     prints "watching" once it watches the window, then, when the window is
//     unmapped or destroyed, the wall-clock time in milliseconds since the
//     epoch (as `date +%s%3N` prints it), so that a script can time how
//     long the window outlived a fault. Exits 1 if it is still there after
//     SECONDS.
//   x11_window_tool pointer
//     prints "shown" or "hidden": whether the pointer's picture where it
//     stands has a pixel that is not transparent.
//   x11_window_tool changes WINDOW X Y WIDTH HEIGHT SECONDS
//     looks at that rectangle of the window every few milliseconds for
//     SECONDS and prints how many times what it shows changed: what an eye
//     on that part of the screen sees.
// WINDOW is a decimal id, as xdotool prints it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <poll.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace {

bool gone = false;

// A window destroyed before it could be watched shows up as BadWindow.
int note_bad_window(Display*, XErrorEvent* error)
{
    if (error->error_code == BadWindow) {
        gone = true;
    }
    return 0;
}

long long wall_clock_ms()
{
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
}

int send_close_request(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return sent != 0 ? 0 : 1;
}

int wait_until_gone(Display* display, Window window, int seconds)
{
    XSetErrorHandler(note_bad_window);
    XSelectInput(display, window, StructureNotifyMask);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state == IsUnmapped) {
        gone = true;
    }
    XSync(display, False);
    std::puts("watching");
    std::fflush(stdout);
    const long long deadline = wall_clock_ms() + seconds * 1000LL;
    while (!gone) {
        while (!gone && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            gone = event.type == DestroyNotify || event.type == UnmapNotify;
        }
        const long long remaining = deadline - wall_clock_ms();
        if (gone || remaining <= 0) {
            break;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(remaining));
    }
    if (!gone) {
        return 1;
    }
    std::printf("%lld\n", wall_clock_ms());
    return 0;
}

int print_pointer(Display* display)
{
    XFixesCursorImage* const image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        std::fputs("x11_window_tool: the server gives no pointer image\n", stderr);
        return 1;
    }
    bool shown = false;
    const unsigned long pixels = static_cast<unsigned long>(image->width) * image->height;
    for (unsigned long pixel = 0; pixel < pixels; ++pixel) {
        shown = shown || (image->pixels[pixel] >> 24) != 0;
    }
    XFree(image);
    std::puts(shown ? "shown" : "hidden");
    return 0;
}

// The rectangle's pixels as the X server has them; empty if it cannot be read.
std::vector<unsigned long> rectangle_pixels(Display* display, Window window, int x, int y, int width, int height)
{
    std::vector<unsigned long> pixels;
    XImage* const image = XGetImage(display, window, x, y, static_cast<unsigned>(width),
                                    static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            pixels.push_back(XGetPixel(image, column, row));
        }
    }
    XDestroyImage(image);
    return pixels;
}

int count_changes(Display* display, Window window, const int (&rectangle)[4], int seconds)
{
    constexpr auto SAMPLE_PERIOD = std::chrono::milliseconds(4);
    const auto [x, y, width, height] = rectangle;
    std::vector<unsigned long> seen = rectangle_pixels(display, window, x, y, width, height);
    if (seen.empty()) {
        std::fputs("x11_window_tool: cannot read the window's pixels\n", stderr);
        return 1;
    }
    int changes = 0;
    const long long deadline = wall_clock_ms() + seconds * 1000LL;
    while (wall_clock_ms() < deadline) {
        std::this_thread::sleep_for(SAMPLE_PERIOD);
        std::vector<unsigned long> now = rectangle_pixels(display, window, x, y, width, height);
        if (!now.empty() && now != seen) {
            ++changes;
            seen = std::move(now);
        }
    }
    std::printf("%d\n", changes);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool wait_gone = argc == 4 && std::strcmp(argv[1], "wait-gone") == 0;
    const bool pointer = argc == 2 && std::strcmp(argv[1], "pointer") == 0;
    const bool changes = argc == 8 && std::strcmp(argv[1], "changes") == 0;
    if (!close && !wait_gone && !pointer && !changes) {
        std::fputs("usage: x11_window_tool close WINDOW | wait-gone WINDOW SECONDS | pointer |"
                   " changes WINDOW X Y WIDTH HEIGHT SECONDS\n",
                   stderr);
        return 2;
    }
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("x11_window_tool: cannot open the display\n", stderr);
        return 1;
    }
    if (pointer) {
        const int status = print_pointer(display);
        XCloseDisplay(display);
        return status;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[2], nullptr, 10));
    if (changes) {
        const int rectangle[4] = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
        const int status = count_changes(display, window, rectangle, std::atoi(argv[7]));
        XCloseDisplay(display);
        return status;
    }
    const int status = close ? send_close_request(display, window)
                             : wait_until_gone(display, window, std::atoi(argv[3]));
    XCloseDisplay(display);
    return status;
}
