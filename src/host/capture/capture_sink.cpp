#include "host/capture/capture_sink.h"

#include <array>
#include <cinttypes>
#include <cstdio>

#include <unistd.h>

#include "host/capture/capture_outputs.h"
#include "host/capture/frame_log.h"
#include "host/capture/inspector_files.h"
#include "host/files/atomic_file.h"
#include "host/run/scripted_run.h"
#include "host/run/termination_signals.h"
#include "host/video/video_recorder.h"
#include "pc/machine.h"

namespace host::capture {
namespace {

// The closing flash and fade take about two seconds; a show still running a
// minute after its key would otherwise keep a scripted run going for ever.
constexpr std::uint64_t FRAMES_ALLOWED_AFTER_KEY = 70 * 60;

// The closing flash and fade, the end screen and the frames that show it
// all take this many frames after the key's, whichever frame that is.
constexpr std::uint64_t FRAMES_FROM_KEY_TO_END = 150;

// The adapter's rate in its text and graphics modes alike, for the progress
// line's estimate of a held end.
constexpr double FRAMES_PER_SECOND = 70.086;

std::uint64_t expected_last_frame(const CaptureOptions& options)
{
    return options.key_frame + FRAMES_FROM_KEY_TO_END +
           static_cast<std::uint64_t>(options.hold_end_seconds * FRAMES_PER_SECOND);
}

std::string frame_file_name(std::uint64_t number)
{
    std::array<char, 40> name{};
    std::snprintf(name.data(), name.size(), "frame-%06" PRIu64 ".png", number);
    return name.data();
}

}  // namespace

CaptureSink::CaptureSink(pc::Machine& machine, const CaptureOptions& options, run::ScriptedRun& run,
                         files::AtomicFile* log, video::VideoRecorder* video)
    : machine_(machine), options_(options), run_(run), log_(log), video_(video),
      progress_(stderr, options.quiet, isatty(STDERR_FILENO) != 0, expected_last_frame(options))
{
    if (!options.inspect.empty()) {
        activity_.emplace(machine.adapter(), machine.clock().now());
        machine.set_adapter_observer(&*activity_);
    }
}

CaptureSink::~CaptureSink()
{
    if (activity_) {
        machine_.set_adapter_observer(nullptr);
    }
}

bool CaptureSink::wants_pixels(std::uint64_t number)
{
    return log_ != nullptr || video_ != nullptr || run_.keeping_frames() || options_.frames.contains(number);
}

void CaptureSink::frame_scanned_out(const pc::Frame& frame)
{
    frames_seen_ = frame.number;
    if (signal_ != 0 || !failure_.empty()) {
        return;
    }
    if (const int signal = run::termination_signal(); signal != 0) {
        signal_ = signal;
        machine_.request_power_off();
        return;
    }
    run_.frame_handed_over(machine_, frame);
    try {
        record(frame);
    } catch (const files::FileError& error) {
        failure_ = error.what();
        machine_.request_power_off();
        return;
    }
    if (!run_.keeping_frames() && frame.number > options_.key_frame + FRAMES_ALLOWED_AFTER_KEY) {
        failure_ = "the intro did not end within a minute after the key at frame " + std::to_string(options_.key_frame);
        machine_.request_power_off();
    }
    progress_.frame_done(frame.number);
}

void CaptureSink::record(const pc::Frame& frame)
{
    if (options_.frames.contains(frame.number)) {
        write_frame_png(*options_.output_folder / frame_file_name(frame.number), frame, options_.aspect);
    }
    if (activity_ && options_.inspect.contains(frame.number)) {
        write_inspector_files(*options_.output_folder, pc::inspect(machine_, activity_->activity()));
    }
    if (log_ != nullptr) {
        log_->write(frame_log_line(frame) + '\n');
    }
    if (video_ != nullptr) {
        video_->record(frame);
    }
}

}  // namespace host::capture
