// cobalt-capture: runs the intro headless on a virtual clock and writes what
// the adapter scans out (see --help for the files and exit statuses).
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>

#include "host/capture/capture_options.h"
#include "host/capture/capture_outputs.h"
#include "host/capture/capture_sink.h"
#include "host/files/atomic_file.h"
#include "host/run/intro_run.h"
#include "host/run/scripted_run.h"
#include "host/run/termination_signals.h"
#include "host/video/video_recorder.h"
#include "pc/clock.h"
#include "pc/machine.h"

namespace {

constexpr int EXIT_FILE_ERROR = 1;
constexpr int EXIT_USAGE = 2;

void report(const char* message)
{
    std::fprintf(stderr, "cobalt-capture: %s\n", message);
}

// The adapter goes on scanning out the end screen, the cursor blinking on
// the virtual clock, until `seconds` after `end`; the last frame then lasts
// until within a frame of that time.
void hold_end_screen(pc::Machine& machine, pc::Picoseconds end, double seconds)
{
    const pc::Picoseconds until = end + std::llround(seconds * static_cast<double>(pc::PS_PER_MS) * 1000);
    while (machine.clock().now() < until) {
        machine.run_until(std::min(until, machine.clock().now() + pc::PS_PER_MS));
    }
}

int capture(const host::capture::CaptureOptions& options)
{
    if (options.output_folder) {
        host::capture::prepare_output_folder(*options.output_folder);
    }
    std::unique_ptr<host::files::AtomicFile> log;
    if (options.log_file) {
        log = std::make_unique<host::files::AtomicFile>(*options.log_file);
    }
    std::unique_ptr<host::video::VideoRecorder> video;
    if (options.video_file) {
        video = std::make_unique<host::video::VideoRecorder>(*options.video_file, options.video_size);
    }
    pc::VirtualClock clock;
    pc::Machine machine(clock);
    host::run::ScriptedRun run(options.key_frame);
    host::capture::CaptureSink sink(machine, options, run, log.get(), video.get());
    machine.set_frame_sink(&sink);
    bool ended = host::run::run_intro(machine) == host::run::IntroEnd::finished;
    // final.png is the end screen as it first shows, however long it is held.
    std::optional<pc::Frame> final_frame;
    if (ended) {
        const pc::Picoseconds end = clock.now();
        try {
            run.scan_out_end_screen(machine);
            final_frame = run.last_frame();
            hold_end_screen(machine, end, options.hold_end_seconds);
        } catch (const pc::PowerOff&) {
            ended = false;
        }
    }
    sink.progress().end_line();
    if (sink.signal() != 0) {
        return host::run::exit_status_for_signal(sink.signal());
    }
    if (!sink.failure().empty()) {
        report(sink.failure().c_str());
        return EXIT_FILE_ERROR;
    }
    if (!ended || !final_frame) {
        report("the intro stopped before its end");
        return EXIT_FILE_ERROR;
    }
    if (video) {
        video->finish();
    }
    if (options.output_folder) {
        host::capture::write_final_outputs(*options.output_folder, *final_frame, options.aspect, machine);
    }
    if (log) {
        log->commit();
    }
    sink.progress().summarise(sink.frames_seen());
    const auto beyond_the_run = [&](const host::capture::FrameSelection& selection) {
        return !selection.all() && selection.last() > sink.frames_seen();
    };
    if (beyond_the_run(options.frames) || beyond_the_run(options.inspect)) {
        std::fprintf(stderr,
                     "cobalt-capture: the run ended at frame %" PRIu64 "; frames after it were not written\n",
                     sink.frames_seen());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<host::capture::CaptureOptions> options;
    try {
        options = host::capture::parse_capture_options(argc, argv);
    } catch (const host::command_line::UsageError& error) {
        std::fprintf(stderr, "cobalt-capture: %s (see --help)\n", error.what());
        return EXIT_USAGE;
    }
    if (!options) {
        return 0;
    }
    host::run::install_termination_handlers();
    try {
        return capture(*options);
    } catch (const host::files::FileError& error) {
        report(error.what());
        return EXIT_FILE_ERROR;
    }
}
