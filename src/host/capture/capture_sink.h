#pragma once
// Receives every frame of a capture run: types the key at its frame, writes
// the frames that were asked for and the log, and shows progress.
#include <cstdint>
#include <optional>
#include <string>

#include "host/capture/capture_options.h"
#include "host/capture/capture_progress.h"
#include "pc/frame.h"
#include "pc/frame_activity.h"

namespace pc { class Machine; }
namespace host::files { class AtomicFile; }
namespace host::run { class ScriptedRun; }
namespace host::video { class VideoRecorder; }

namespace host::capture {

class CaptureSink final : public pc::FrameSink {
public:
    // `log` and `video` may be null (no --log, no --video). With frames to
    // inspect, the sink watches the adapter at work from now on, until it is
    // destroyed.
    CaptureSink(pc::Machine& machine, const CaptureOptions& options, run::ScriptedRun& run, files::AtomicFile* log,
                video::VideoRecorder* video);
    ~CaptureSink() override;
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;

    bool wants_pixels(std::uint64_t number) override;
    void frame_scanned_out(const pc::Frame& frame) override;

    std::uint64_t frames_seen() const { return frames_seen_; }

    // Why the machine was powered off: a signal, or a failure to report.
    int signal() const { return signal_; }
    const std::string& failure() const { return failure_; }

    CaptureProgress& progress() { return progress_; }

private:
    void record(const pc::Frame& frame);

    pc::Machine& machine_;
    const CaptureOptions& options_;
    run::ScriptedRun& run_;
    files::AtomicFile* log_;
    video::VideoRecorder* video_;
    std::optional<pc::ActivityRecorder> activity_;
    CaptureProgress progress_;
    std::uint64_t frames_seen_ = 0;
    int signal_ = 0;
    std::string failure_;
};

}  // namespace host::capture
