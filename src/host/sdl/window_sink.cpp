#include "host/sdl/window_sink.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <SDL.h>

#include "host/run/late_run.h"
#include "host/run/termination_signals.h"
#include "host/sdl/frame_display.h"
#include "host/sdl/frame_timing_log.h"
#include "host/sdl/inspector_window.h"
#include "host/sdl/key_mapping.h"
#include "host/sdl/screenshot.h"
#include "pc/inspection.h"
#include "pc/machine.h"
#include "pc/scan_out.h"

namespace host::sdl {
namespace {

// Room left before the retrace for the program's burst of work (a tenth of a
// millisecond or less): short enough that the burst starts after vertical
// blanking has begun, so the retrace is the only other wake of the frame.
constexpr pc::Picoseconds LATE_RUN_MARGIN = 250 * pc::PS_PER_US;

// While the show runs, the inspector follows it ten times a second, which a
// reader can take in; paused, it shows every frame stepped to.
constexpr std::uint64_t FRAMES_PER_RUNNING_VIEW = 7;

// How long a paused show sleeps between looks at its signals.
constexpr int PAUSED_WAIT_MS = 100;

}  // namespace

WindowSink::WindowSink(pc::Machine& machine, FrameDisplay& display)
    : machine_(machine), display_(display), pointer_(display)
{
}

WindowSink::~WindowSink()
{
    close_inspector();
}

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
    if (run::termination_signal() != 0) {
        stop(StopReason::signal);
    }
    const bool draw = frame.changed || !showing_last_frame_;
    showing_last_frame_ = showing_last_frame_ && !draw;
    if (draw && stop_reason_ == StopReason::none && !frame.pixels.empty() && display_.visible()) {
        try {
            display_.show(frame);
            showing_last_frame_ = true;
            if (timing_log_ != nullptr) {
                timing_log_->presented(frame);
            }
        } catch (const DisplayError& error) {
            failure_ = error.what();
            stop(StopReason::display_failed);
        }
    }
    if (inspector_ != nullptr && stop_reason_ == StopReason::none &&
        (stepper_.paused() || frame.number % FRAMES_PER_RUNNING_VIEW == 0)) {
        show_inspection();
    }
    pointer_.update(stepper_.paused());
    hold_while_paused();
    // Where the program changed nothing in a whole frame it is not drawing
    // (the end screen is held, or a delay runs): no key needs answering
    // within the frame, and the host wakes once a frame instead of twice.
    if (stop_reason_ == StopReason::none && frame.changed) {
        run_next_period_late(frame);
    }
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
        const ScreenshotFiles files =
            host::sdl::save_screenshot(folder, std::time(nullptr), frame, display_.shown_image());
        std::fprintf(stderr, "cobalt: screenshot saved as %s and %s\n", files.adapter.c_str(), files.shown.c_str());
    } catch (const files::FileError& error) {
        std::fprintf(stderr, "cobalt: no screenshot: %s\n", error.what());
    }
}

void WindowSink::refresh_display()
{
    try {
        display_.refresh();
    } catch (const DisplayError& error) {
        failure_ = error.what();
        stop(StopReason::display_failed);
    }
}

// The retrace waits here, the frame on the screen, until the reader resumes
// or steps; the real clock then goes on from where it stood.
void WindowSink::hold_while_paused()
{
    while (stop_reason_ == StopReason::none && stepper_.holds_retrace()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, PAUSED_WAIT_MS) != 0) {
            handle_event(event);
            handle_events();
        }
        if (run::termination_signal() != 0) {
            stop(StopReason::signal);
        }
    }
}

void WindowSink::open_inspector()
{
    try {
        inspector_ = std::make_unique<InspectorWindow>(display_.window());
    } catch (const DisplayError& error) {
        std::fprintf(stderr, "cobalt: %s\n", error.what());
        return;
    }
    activity_.emplace(machine_.adapter(), machine_.clock().now());
    machine_.set_adapter_observer(&*activity_);
    show_inspection();
}

void WindowSink::close_inspector()
{
    machine_.set_adapter_observer(nullptr);
    activity_.reset();
    inspector_.reset();
}

void WindowSink::show_inspection()
{
    try {
        inspector_->show(pc::inspect(machine_, activity_->activity()));
    } catch (const DisplayError& error) {
        std::fprintf(stderr, "cobalt: %s\n", error.what());
        close_inspector();
    }
}

// The keys that came in while the clock was held are typed before the
// period's work runs (run/late_run.h).
void WindowSink::run_next_period_late(const pc::Frame& frame)
{
    run::hold_until_late_in_period(machine_, frame, LATE_RUN_MARGIN);
    handle_events();
    if (run::termination_signal() != 0) {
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
        handle_event(event);
    }
}

void WindowSink::handle_event(const SDL_Event& event)
{
    const bool for_inspector = inspector_ != nullptr;
    switch (event.type) {
    case SDL_QUIT:
        stop(StopReason::window_closed);
        break;
    case SDL_WINDOWEVENT:
        handle_window_event(event.window);
        break;
    case SDL_MOUSEMOTION:
        if (for_inspector && event.motion.windowID == inspector_->id()) {
            inspector_->point_at(SDL_Point{event.motion.x, event.motion.y});
        } else {
            pointer_.moved();
        }
        break;
    case SDL_KEYDOWN:
        handle_key(event.key);
        break;
    default:
        break;
    }
}

// With two windows open, closing the show's window is no quit for SDL.
void WindowSink::handle_window_event(const SDL_WindowEvent& window)
{
    const bool inspector = inspector_ != nullptr && window.windowID == inspector_->id();
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        if (inspector) {
            close_inspector();
        } else {
            stop(StopReason::window_closed);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (inspector) {
            try {
                inspector_->redraw();
            } catch (const DisplayError& error) {
                std::fprintf(stderr, "cobalt: %s\n", error.what());
                close_inspector();
            }
        } else {
            // Drawn again whole, at the size SDL now gives: the frames after
            // this one repaint only the rows that change.
            refresh_display();
        }
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        if (!inspector) {
            refresh_display();
        }
        break;
    case SDL_WINDOWEVENT_LEAVE:
        if (inspector) {
            inspector_->point_at(std::nullopt);
        }
        break;
    default:
        break;
    }
}

// The host's keys work in either window; other keys reach the emulated PC
// only from the show's window, the inspector being a view.
void WindowSink::handle_key(const SDL_KeyboardEvent& key)
{
    const bool first_press = key.repeat == 0;
    if (is_full_screen_toggle(key.keysym)) {
        if (first_press) {
            display_.toggle_full_screen();
            pointer_.update(stepper_.paused());
        }
    } else if (is_screenshot(key.keysym)) {
        if (first_press) {
            save_screenshot();
        }
    } else if (is_pause_toggle(key.keysym)) {
        if (first_press) {
            stepper_.toggle_pause();
            display_.set_paused(stepper_.paused());
        }
    } else if (is_frame_step(key.keysym)) {
        stepper_.request_step();
    } else if (is_inspector_toggle(key.keysym)) {
        if (first_press) {
            if (inspector_ != nullptr) {
                close_inspector();
            } else {
                open_inspector();
            }
        }
    } else if (inspector_ != nullptr && key.windowID == inspector_->id()) {
        if (key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
            close_inspector();
        }
    } else if (const auto bios_key = run::bios_key_for(host_key_for(key.keysym))) {
        machine_.keys().type(*bios_key);
        if (timing_log_ != nullptr) {
            timing_log_->key_typed();
        }
        if (first_press) {
            ++key_presses_;
        }
    }
}

}  // namespace host::sdl
