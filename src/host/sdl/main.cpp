// cobalt: plays the intro in a window on the emulated PC, shows the end
// screen there until a key or the close button, then leaves it in the
// terminal it was started from.
//
// Exit status: 0 when the show ended or the window was closed, 1 when no
// window could be opened or drawn into (with --renderer gpu, also when SDL
// has no accelerated renderer), 2 for bad options (see --help),
// 128 + the signal number for SIGINT (130), SIGTERM (143) and SIGHUP (129).
// COBALT_FRAME_LOG=FILE logs the host time of every frame (frame_timing_log.h).
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "host/run/intro_run.h"
#include "host/run/termination_signals.h"
#include "host/run/text_screen.h"
#include "host/sdl/final_screen_hold.h"
#include "host/sdl/frame_timing_log.h"
#include "host/sdl/open_display.h"
#include "host/sdl/video_driver.h"
#include "host/sdl/window_options.h"
#include "host/sdl/window_sink.h"
#include "host/sdl/x11_session.h"
#include "host/terminal/terminal_end_screen.h"
#include "pc/clock.h"
#include "pc/machine.h"

namespace {

// Two frames: enough for a loaded host to catch up without the show jumping,
// little enough that a suspended process resumes without a burst of frames.
constexpr pc::Picoseconds MAX_CLOCK_LAG = 30 * pc::PS_PER_MS;

// --size cut to display 0's usable area, where the window opens, saying so;
// unchanged where SDL knows no usable area.
void fit_size_on_screen(host::sdl::WindowOptions& options)
{
    SDL_Rect usable{};
    if (!options.size || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return;
    }
    const host::sdl::WindowSize asked = *options.size;
    options.size = host::sdl::fit_on_screen(asked, {usable.w, usable.h});
    if (*options.size != asked) {
        std::fprintf(stderr, "cobalt: --size %dx%d is larger than the screen's usable %dx%d; the window opens at %dx%d\n",
                     asked.width, asked.height, usable.w, usable.h, options.size->width, options.size->height);
    }
}

int play_in_window(const host::sdl::WindowOptions& options, host::sdl::FrameTimingLog* timing_log)
{
    pc::RealClock clock(MAX_CLOCK_LAG);
    pc::Machine machine(clock);
    {
        const host::sdl::OpenedDisplay opened = host::sdl::open_display(options);
        if (options.verbose) {
            std::fprintf(stderr, "cobalt: %s\n", opened.reason.c_str());
        }
        if (timing_log != nullptr) {
            timing_log->drawing(opened.on_gpu ? "gpu" : "cpu", opened.renderer);
        }
        host::sdl::WindowSink sink(machine, *opened.display);
        sink.set_timing_log(timing_log);
        machine.set_frame_sink(&sink);
        host::run::IntroEnd end = host::run::run_intro(machine);
        const bool end_screen_shown = end == host::run::IntroEnd::finished;
        if (end_screen_shown) {
            end = host::sdl::hold_final_screen(machine, clock, sink);
        }
        machine.set_frame_sink(nullptr);
        if (end == host::run::IntroEnd::powered_off) {
            switch (sink.stop_reason()) {
            case host::sdl::StopReason::signal:
                return host::run::exit_status_for_signal(host::run::termination_signal());
            case host::sdl::StopReason::display_failed:
                std::fprintf(stderr, "cobalt: %s\n", sink.failure().c_str());
                return 1;
            case host::sdl::StopReason::window_closed:
            case host::sdl::StopReason::none:
                // Closed on the end screen, the window ends its hold as a key
                // does; closed during the show, it ends the program at once.
                if (!end_screen_shown) {
                    return 0;
                }
                break;
            }
        }
    }
    // The window closes before the terminal gets the screen, as a DOS
    // program leaves its last screen to the shell.
    // As a shell's next prompt would, the terminal shows the rows above the
    // line where the program left the cursor.
    const host::run::TextScreen screen = host::run::read_text_screen(machine);
    const host::terminal::TerminalWrite written =
        host::terminal::write_end_screen_to_terminal(screen, screen.cursor_row);
    if (written.outcome == host::terminal::TerminalOutcome::write_failed) {
        std::fprintf(stderr, "cobalt: cannot write the end screen: %s\n", std::strerror(written.error_number));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<host::sdl::WindowOptions> options;
    try {
        options = host::sdl::parse_window_options(argc, argv);
    } catch (const host::command_line::UsageError& error) {
        std::fprintf(stderr, "cobalt: %s (see --help)\n", error.what());
        return 2;
    }
    if (!options) {
        return 0;
    }
    // For the benchmarks, documented in frame_timing_log.h.
    std::unique_ptr<host::sdl::FrameTimingLog> timing_log;
    try {
        timing_log = host::sdl::FrameTimingLog::from_environment();
    } catch (const host::sdl::FrameLogError& error) {
        std::fprintf(stderr, "cobalt: %s\n", error.what());
        return 1;
    }
    host::run::install_termination_handlers();
    // The front end handles the signals itself, and the adapter, not the
    // host display's refresh, sets the pace of the frames.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const bool drivers_chosen = host::sdl::choose_video_drivers();
    if (host::sdl::init_video() != 0) {
        if (drivers_chosen) {
            std::fprintf(stderr, "cobalt: %s\n", host::sdl::missing_display_reason().c_str());
        } else {
            std::fprintf(stderr, "cobalt: cannot open a window: %s\n", SDL_GetError());
        }
        return 1;
    }
    fit_size_on_screen(*options);
    int status = 1;
    try {
        status = play_in_window(*options, timing_log.get());
    } catch (const host::sdl::GpuUnavailable& error) {
        std::fprintf(stderr, "cobalt: cannot draw through the GPU: %s\n", error.what());
    } catch (const host::sdl::DisplayError& error) {
        std::fprintf(stderr, "cobalt: cannot open a window: %s\n", error.what());
    }
    SDL_Quit();
    return status;
}
