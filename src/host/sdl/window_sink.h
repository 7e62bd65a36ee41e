#pragma once
// Connects the machine to the window: shows each frame as it is scanned
// out, and on the way handles the window's events, the keys and the
// termination signals, since the machine calls here from inside every wait.
// It also keeps the host keys: full screen, screenshots and pause. A frame
// is scanned out only when something it is made of has changed, so a still
// picture (the end screen held, the show paused) costs next to nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "key_mapping.h"
#include "pc/frame.h"

namespace pc { class Machine; }

namespace host {

class FrameTimingLog;
class WindowDisplay;

enum class StopReason { none, window_closed, signal, display_failed };

class WindowSink final : public pc::FrameSink {
public:
    WindowSink(pc::Machine& machine, WindowDisplay& display);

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
    bool paused() const { return paused_; }

private:
    // What a frame's pixels are made of besides the planes and registers
    // that the adapter's count of writes stands for.
    struct PictureInputs {
        std::uint64_t adapter_writes = 0;
        std::uint16_t display_start = 0;
        bool blink_visible = false;
        bool operator==(const PictureInputs&) const = default;
    };

    void handle_events();
    void handle_host_key(HostKey key);
    void run_next_period_late(const pc::Frame& frame);
    // Emulated time stands still in here; the window goes on answering.
    // Afterwards the clock goes on from the present, without catching up.
    void wait_while_paused();
    void save_screenshot() const;
    void update_pointer();
    void stop(StopReason reason);

    pc::Machine& machine_;
    WindowDisplay& display_;
    FrameTimingLog* timing_log_ = nullptr;
    StopReason stop_reason_ = StopReason::none;
    std::uint64_t key_presses_ = 0;
    std::string failure_;
    bool paused_ = false;
    std::optional<PictureInputs> shown_;
    bool picture_unchanged_ = false;
    std::uint64_t pointer_moved_ms_ = 0;
};

}  // namespace host
