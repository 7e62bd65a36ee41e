#pragma once
// Connects the machine to the window: shows each frame as it is scanned
// out, and on the way handles the window's events, the keys and the
// termination signals, since the machine calls here from inside every wait.
#include <string>

#include "pc/frame.h"

namespace pc { class Machine; }

namespace host {

class FrameTimingLog;
class FrameDisplay;

enum class StopReason { none, window_closed, signal, display_failed };

class WindowSink final : public pc::FrameSink {
public:
    WindowSink(pc::Machine& machine, FrameDisplay& display);

    // Host times of frames and keys go to `log` from now on (null: none).
    void set_timing_log(FrameTimingLog* log) { timing_log_ = log; }

    bool wants_pixels(std::uint64_t number) override;
    void frame_scanned_out(const pc::Frame& frame) override;

    // Key presses seen so far (auto-repeats not counted), whether or not the
    // BIOS buffer had room for them.
    std::uint64_t key_presses() const { return key_presses_; }
    // Why the machine was powered off, if it was.
    StopReason stop_reason() const { return stop_reason_; }
    const std::string& failure() const { return failure_; }

private:
    void handle_events();
    void run_next_period_late(const pc::Frame& frame);
    void stop(StopReason reason);

    pc::Machine& machine_;
    FrameDisplay& display_;
    FrameTimingLog* timing_log_ = nullptr;
    StopReason stop_reason_ = StopReason::none;
    std::uint64_t key_presses_ = 0;
    std::string failure_;
};

}  // namespace host
