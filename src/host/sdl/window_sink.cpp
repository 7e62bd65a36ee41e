#include "host/sdl/window_sink.h"

#include <SDL.h>

#include "host/run/termination_signals.h"
#include "host/sdl/frame_display.h"
#include "host/sdl/frame_timing_log.h"
#include "host/sdl/screenshot.h"
#include "pc/machine.h"

namespace host::sdl {
namespace {

// How long a paused show sleeps between looks at its signals.
constexpr int PAUSED_WAIT_MS = 100;

}  // namespace

WindowSink::WindowSink(pc::Machine& machine, FrameDisplay& display)
    : machine_(machine),
      display_(display),
      presenter_(machine, display),
      inspector_(machine),
      pointer_(display.window())
{
}

bool WindowSink::wants_pixels(std::uint64_t)
{
    return display_.window().visible();
}

void WindowSink::frame_scanned_out(const pc::Frame& frame)
{
    if (timing_log_ != nullptr) {
        timing_log_->scanned_out(frame);
    }
    handle_events();
    if (stop_reason_ == StopReason::none) {
        try {
            if (presenter_.present(frame) && timing_log_ != nullptr) {
                timing_log_->presented(frame);
            }
        } catch (const DisplayError& error) {
            display_failed(error.what());
        }
    }
    if (stop_reason_ == StopReason::none) {
        inspector_.follow(frame, stepper_.paused());
    }
    pointer_.update(stepper_.paused());
    hold_while_paused();
    // The keys that came in while the clock was held are typed before the
    // period's work runs.
    if (stop_reason_ == StopReason::none && presenter_.run_next_period_late(frame)) {
        handle_events();
    }
}

// The signals are looked at with every batch of events: the machine calls
// here from inside every wait.
void WindowSink::handle_events()
{
    sdl::handle_events(*this, inspector_);
    if (run::termination_signal() != 0) {
        stop(StopReason::signal);
    }
}

// The retrace waits here, the frame on the screen, until the reader resumes
// or steps; the real clock then goes on from where it stood.
void WindowSink::hold_while_paused()
{
    while (stop_reason_ == StopReason::none && stepper_.holds_retrace()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, PAUSED_WAIT_MS) != 0) {
            handle_event(event, *this, inspector_);
            sdl::handle_events(*this, inspector_);
        }
        if (run::termination_signal() != 0) {
            stop(StopReason::signal);
        }
    }
}

void WindowSink::close_show()
{
    stop(StopReason::window_closed);
}

// Drawn again whole, at the size SDL now gives: the frames after this one
// repaint only the rows that change.
void WindowSink::refresh_show()
{
    try {
        display_.refresh();
    } catch (const DisplayError& error) {
        display_failed(error.what());
    }
}

void WindowSink::pointer_moved()
{
    pointer_.moved();
}

void WindowSink::command(HostCommand command)
{
    switch (command) {
    case HostCommand::toggle_full_screen:
        display_.window().toggle_full_screen();
        pointer_.update(stepper_.paused());
        break;
    case HostCommand::screenshot:
        take_screenshot(display_);
        break;
    case HostCommand::toggle_pause:
        stepper_.toggle_pause();
        display_.window().set_paused(stepper_.paused());
        break;
    case HostCommand::step_frame:
        stepper_.request_step();
        break;
    case HostCommand::toggle_inspector:
        inspector_.toggle(display_.window().get());
        break;
    }
}

// Key presses go into the BIOS buffer as they arrive, auto-repeats too, as
// a PC's typematic would; the buffer drops what it has no room for. The
// emulated keyboard keeps no key held between events, so losing the focus
// leaves nothing pressed.
void WindowSink::type(const pc::BiosKey& key, bool first_press)
{
    machine_.keys().type(key);
    if (timing_log_ != nullptr) {
        timing_log_->key_typed();
    }
    if (first_press) {
        ++key_presses_;
    }
}

void WindowSink::stop(StopReason reason)
{
    if (stop_reason_ == StopReason::none) {
        stop_reason_ = reason;
    }
    machine_.request_power_off();
}

void WindowSink::display_failed(const char* message)
{
    failure_ = message;
    stop(StopReason::display_failed);
}

}  // namespace host::sdl
