#pragma once
// Connects the machine to the window: shows each frame as it is scanned
// out, and on the way handles the window's events, the keys and the
// termination signals, since the machine calls here from inside every wait.
// It wires the window's parts: the presenter that draws and paces
// (late_presenter), the events told apart (window_events), pause and step
// (frame_stepper), the inspector (inspector_follow), the pointer
// (idle_pointer) and the screenshot (screenshot).
#include <cstdint>
#include <string>

#include "host/sdl/frame_stepper.h"
#include "host/sdl/idle_pointer.h"
#include "host/sdl/inspector_follow.h"
#include "host/sdl/late_presenter.h"
#include "host/sdl/window_events.h"
#include "pc/frame.h"

namespace pc { class Machine; }

namespace host::sdl {

class FrameTimingLog;
class FrameDisplay;

enum class StopReason { none, window_closed, signal, display_failed };

class WindowSink final : public pc::FrameSink, private WindowControls {
public:
    WindowSink(pc::Machine& machine, FrameDisplay& display);
    WindowSink(const WindowSink&) = delete;
    WindowSink& operator=(const WindowSink&) = delete;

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
    bool paused() const { return stepper_.paused(); }
    bool inspector_open() const { return inspector_.is_open(); }

private:
    void close_show() override;
    void refresh_show() override;
    void pointer_moved() override;
    void command(HostCommand command) override;
    void type(const pc::BiosKey& key, bool first_press) override;

    void handle_events();
    void hold_while_paused();
    void stop(StopReason reason);
    void display_failed(const char* message);

    pc::Machine& machine_;
    FrameDisplay& display_;
    FrameTimingLog* timing_log_ = nullptr;
    StopReason stop_reason_ = StopReason::none;
    std::uint64_t key_presses_ = 0;
    std::string failure_;
    LatePresenter presenter_;
    FrameStepper stepper_;
    InspectorFollow inspector_;
    IdlePointer pointer_;
};

}  // namespace host::sdl
