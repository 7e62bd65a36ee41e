#include "window_sink.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <SDL.h>

#include "frame_timing_log.h"
#include "pc/machine.h"
#include "pc/scan_out.h"
#include "screenshot.h"
#include "termination_signals.h"
#include "window_display.h"

namespace host {
namespace {

// Room left before the retrace for the program's burst of work (a tenth of a
// millisecond or less): short enough that the burst starts after vertical
// blanking has begun, so the retrace is the only other wake of the frame.
constexpr pc::Picoseconds LATE_RUN_MARGIN = 250 * pc::PS_PER_US;

// A pointer left still over the playing show goes out of sight after this.
constexpr std::uint64_t POINTER_IDLE_MS = 3000;

// While paused the window waits for events, and looks for a termination
// signal at least this often.
constexpr int PAUSED_WAIT_MS = 20;

bool window_changed(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        return true;
    default:
        return false;
    }
}

}  // namespace

WindowSink::WindowSink(pc::Machine& machine, WindowDisplay& display)
    : machine_(machine), display_(display), pointer_moved_ms_(SDL_GetTicks64())
{
}

bool WindowSink::wants_pixels(std::uint64_t number)
{
    if (!display_.visible()) {
        return false;
    }
    const pc::Adapter& adapter = machine_.adapter();
    const PictureInputs inputs{adapter.writes(), adapter.latched_start_address(), pc::text_blink_visible(number)};
    picture_unchanged_ = shown_ == inputs;
    shown_ = inputs;
    return !picture_unchanged_;
}

void WindowSink::frame_scanned_out(const pc::Frame& frame)
{
    if (timing_log_ != nullptr) {
        timing_log_->scanned_out(frame);
    }
    handle_events();
    if (termination_signal() != 0) {
        stop(StopReason::signal);
    }
    if (stop_reason_ == StopReason::none && !frame.pixels.empty() && display_.visible()) {
        try {
            display_.show(frame);
            if (timing_log_ != nullptr) {
                timing_log_->presented(frame);
            }
        } catch (const DisplayError& error) {
            failure_ = error.what();
            stop(StopReason::display_failed);
        }
    }
    update_pointer();
    wait_while_paused();
    // Where the program changed nothing in a whole frame it is not drawing
    // (the end screen is held, or a delay runs): no key needs answering
    // within the frame, and the host wakes once a frame instead of twice.
    if (stop_reason_ == StopReason::none && !picture_unchanged_) {
        run_next_period_late(frame);
    }
}

// The program's work between two retraces, its key test first, takes a
// fraction of a millisecond. Run late, just before the next retrace and with
// the keys that came in meanwhile, a key shows its effect (the flash) at that
// retrace, within a frame of the key, instead of at the one after; and the
// host wakes twice a frame, not three times.
void WindowSink::run_next_period_late(const pc::Frame& frame)
{
    const pc::Picoseconds next_retrace = frame.time + machine_.adapter().timing().frame_period();
    machine_.clock().hold_until(next_retrace - LATE_RUN_MARGIN);
    handle_events();
    if (termination_signal() != 0) {
        stop(StopReason::signal);
    }
}

// The real clock moves emulated time on without replaying a stall longer
// than two frames, and a pause is such a stall.
void WindowSink::wait_while_paused()
{
    if (!paused_) {
        return;
    }
    display_.show_pointer(!display_.full_screen());
    while (paused_ && stop_reason_ == StopReason::none) {
        SDL_WaitEventTimeout(nullptr, PAUSED_WAIT_MS);
        handle_events();
        if (termination_signal() != 0) {
            stop(StopReason::signal);
        }
    }
    pointer_moved_ms_ = SDL_GetTicks64();
    display_.set_paused(false);
}

void WindowSink::update_pointer()
{
    const bool still = SDL_GetTicks64() - pointer_moved_ms_ >= POINTER_IDLE_MS;
    display_.show_pointer(!display_.full_screen() && !still);
}

void WindowSink::save_screenshot() const
{
    const pc::Frame& frame = display_.last_frame();
    if (frame.pixels.empty()) {
        std::fputs("cobalt: no screenshot: nothing has been shown yet\n", stderr);
        return;
    }
    try {
        const std::filesystem::path folder = pictures_folder([](const char* name) { return std::getenv(name); });
        const ScreenshotFiles files = host::save_screenshot(folder, std::time(nullptr), frame, display_.shown_image());
        std::fprintf(stderr, "cobalt: screenshot saved as %s and %s\n", files.adapter.c_str(), files.shown.c_str());
    } catch (const FileError& error) {
        std::fprintf(stderr, "cobalt: no screenshot: %s\n", error.what());
    }
}

void WindowSink::stop(StopReason reason)
{
    if (stop_reason_ == StopReason::none) {
        stop_reason_ = reason;
    }
    machine_.request_power_off();
}

void WindowSink::handle_host_key(HostKey key)
{
    switch (key) {
    case HostKey::full_screen:
        display_.toggle_full_screen();
        break;
    case HostKey::screenshot:
        save_screenshot();
        break;
    case HostKey::pause:
        paused_ = !paused_;
        display_.set_paused(paused_);
        break;
    case HostKey::none:
        break;
    }
}

// Key presses go into the BIOS buffer as they arrive, auto-repeats too, as
// a PC's typematic would; the buffer drops what it has no room for. The
// emulated keyboard keeps no key held between events, so losing the focus
// leaves nothing pressed. While paused, keys other than the host's wait
// with the show: they are dropped.
void WindowSink::handle_events()
{
    bool repaint = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            stop(StopReason::window_closed);
            break;
        case SDL_WINDOWEVENT:
            repaint = repaint || window_changed(event.window);
            break;
        case SDL_MOUSEMOTION:
            pointer_moved_ms_ = SDL_GetTicks64();
            if (!display_.full_screen()) {
                display_.show_pointer(true);
            }
            break;
        case SDL_KEYDOWN:
            if (const HostKey key = host_key_for(event.key.keysym); key != HostKey::none) {
                if (event.key.repeat == 0) {
                    handle_host_key(key);
                }
            } else if (paused_) {
                break;
            } else if (const auto bios_key = bios_key_for(event.key.keysym.scancode, event.key.keysym.mod)) {
                machine_.keys().type(*bios_key);
                if (timing_log_ != nullptr) {
                    timing_log_->key_typed();
                }
                if (event.key.repeat == 0) {
                    ++key_presses_;
                }
            }
            break;
        default:
            break;
        }
    }
    if (repaint && stop_reason_ == StopReason::none) {
        try {
            display_.refresh();
        } catch (const DisplayError& error) {
            failure_ = error.what();
            stop(StopReason::display_failed);
        }
    }
}

}  // namespace host
