// cobalt: plays the intro in a window on the emulated PC, shows the end
// screen there until a key, then leaves it in the terminal it was started from.
//
// cobalt [--renderer auto|gpu|cpu] [--verbose]
//   --renderer  how the window is drawn: through SDL's accelerated renderer
//               on the GPU, by the processor into the window's own pixels,
//               or (auto, the default) the GPU where it is a hardware one
//   --verbose   says on stderr which way was taken and why
//
// Exit status: 0 when the show ended or the window was closed, 1 when no
// window could be opened or drawn into (--renderer gpu without a GPU
// renderer too), 2 for arguments, 128 + the signal number for SIGINT (130),
// SIGTERM (143) and SIGHUP (129).
// COBALT_FRAME_LOG=FILE logs the host time of every frame (frame_timing_log.h).
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include <SDL.h>

#include "art/artwork.h"
#include "frame_timing_log.h"
#include "intro_run.h"
#include "open_display.h"
#include "pc/clock.h"
#include "pc/machine.h"
#include "terminal/terminal_end_screen.h"
#include "termination_signals.h"
#include "window_sink.h"

namespace {

// Two frames: enough for a loaded host to catch up without the show jumping,
// little enough that a suspended process resumes without a burst of frames.
constexpr pc::Picoseconds MAX_CLOCK_LAG = 30 * pc::PS_PER_MS;

// The program has ended, but the screen it left stays on the monitor: the
// window goes on showing the emulated PC (the end screen, its cursor
// blinking) until the next key press or the close button. Returns how the
// wait ended.
host::IntroEnd hold_final_screen(pc::Machine& machine, const host::WindowSink& sink)
{
    const std::uint64_t presses = sink.key_presses();
    try {
        while (sink.key_presses() == presses) {
            machine.run_until(machine.adapter().next_retrace());
        }
    } catch (const pc::PowerOff&) {
        return host::IntroEnd::powered_off;
    }
    return host::IntroEnd::finished;
}

struct Arguments {
    host::RendererRequest renderer = host::RendererRequest::automatic;
    bool verbose = false;
};

std::optional<Arguments> parse_arguments(int argc, char** argv)
{
    Arguments arguments;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        std::string_view renderer;
        if (argument == "--verbose") {
            arguments.verbose = true;
            continue;
        }
        if (argument == "--renderer" && index + 1 < argc) {
            renderer = argv[++index];
        } else if (argument.starts_with("--renderer=")) {
            renderer = argument.substr(std::string_view("--renderer=").size());
        } else {
            return std::nullopt;
        }
        const std::optional<host::RendererRequest> request = host::parse_renderer_request(renderer);
        if (!request) {
            return std::nullopt;
        }
        arguments.renderer = *request;
    }
    return arguments;
}

int play_in_window(const Arguments& arguments, host::FrameTimingLog* timing_log)
{
    pc::RealClock clock(MAX_CLOCK_LAG);
    pc::Machine machine(clock);
    {
        const host::OpenedDisplay opened = host::open_display(arguments.renderer);
        if (arguments.verbose) {
            std::fprintf(stderr, "cobalt: %s\n", opened.reason.c_str());
        }
        if (timing_log != nullptr) {
            timing_log->drawing(opened.on_gpu ? "gpu" : "cpu", opened.renderer);
        }
        host::WindowSink sink(machine, *opened.display);
        sink.set_timing_log(timing_log);
        machine.set_frame_sink(&sink);
        host::IntroEnd end = host::run_intro(machine);
        if (end == host::IntroEnd::finished) {
            end = hold_final_screen(machine, sink);
        }
        machine.set_frame_sink(nullptr);
        if (end == host::IntroEnd::powered_off) {
            switch (sink.stop_reason()) {
            case host::StopReason::signal:
                return host::exit_status_for_signal(host::termination_signal());
            case host::StopReason::display_failed:
                std::fprintf(stderr, "cobalt: %s\n", sink.failure().c_str());
                return 1;
            case host::StopReason::window_closed:
            case host::StopReason::none:
                return 0;
            }
        }
    }
    // The window closes before the terminal gets the screen, as a DOS
    // program leaves its last screen to the shell.
    const host::TerminalWrite written = host::write_end_screen_to_terminal(machine, END_SCREEN_SHOWN_LINES);
    if (written.outcome == host::TerminalOutcome::write_failed) {
        std::fprintf(stderr, "cobalt: cannot write the end screen: %s\n", std::strerror(written.error_number));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Arguments> arguments = parse_arguments(argc, argv);
    if (!arguments) {
        std::fputs("cobalt: usage: cobalt [--renderer auto|gpu|cpu] [--verbose]; any key ends the show, "
                   "Alt+Enter toggles full screen\n",
                   stderr);
        return 2;
    }
    // For the benchmarks, documented in frame_timing_log.h.
    std::unique_ptr<host::FrameTimingLog> timing_log;
    try {
        timing_log = host::FrameTimingLog::from_environment();
    } catch (const host::FrameLogError& error) {
        std::fprintf(stderr, "cobalt: %s\n", error.what());
        return 1;
    }
    host::install_termination_handlers();
    // The front end handles the signals itself, and the adapter, not the
    // host display's refresh, sets the pace of the frames.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "cobalt: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    int status = 1;
    try {
        status = play_in_window(*arguments, timing_log.get());
    } catch (const host::GpuUnavailable& error) {
        std::fprintf(stderr, "cobalt: cannot draw through the GPU: %s\n", error.what());
    } catch (const host::DisplayError& error) {
        std::fprintf(stderr, "cobalt: cannot open a window: %s\n", error.what());
    }
    SDL_Quit();
    return status;
}
