#include "window_sink.h"

#include <SDL.h>

#include "frame_timing_log.h"
#include "key_mapping.h"
#include "pc/machine.h"
#include "termination_signals.h"
#include "frame_display.h"

namespace host {
namespace {

// Room left before the retrace for the program's burst of work (a tenth of a
// millisecond or less): short enough that the burst starts after vertical
// blanking has begun, so the retrace is the only other wake of the frame.
constexpr pc::Picoseconds LATE_RUN_MARGIN = 250 * pc::PS_PER_US;

}  // namespace

WindowSink::WindowSink(pc::Machine& machine, FrameDisplay& display) : machine_(machine), display_(display) {}

bool WindowSink::wants_pixels(std::uint64_t)
{
    return display_.visible();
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
    if (stop_reason_ == StopReason::none) {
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

void WindowSink::stop(StopReason reason)
{
    if (stop_reason_ == StopReason::none) {
        stop_reason_ = reason;
    }
    machine_.request_power_off();
}

// Key presses go into the BIOS buffer as they arrive, auto-repeats too, as
// a PC's typematic would; the buffer drops what it has no room for. The
// emulated keyboard keeps no key held between events, so losing the focus
// leaves nothing pressed.
void WindowSink::handle_events()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            stop(StopReason::window_closed);
            break;
        case SDL_KEYDOWN:
            if (is_full_screen_toggle(event.key.keysym)) {
                if (event.key.repeat == 0) {
                    display_.toggle_full_screen();
                }
            } else if (const auto key = bios_key_for(event.key.keysym.scancode, event.key.keysym.mod)) {
                machine_.keys().type(*key);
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
}

}  // namespace host
