#pragma once
// Connects the machine to the window: shows each frame as it is scanned
// out, and on the way handles the window's events, the keys and the
// termination signals, since the machine calls here from inside every wait.
// A frame is drawn only when something it is made of has changed (the
// machine says so), so a still picture (the end screen held, the show
// paused) costs next to nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <SDL_events.h>

#include "host/sdl/frame_stepper.h"
#include "host/sdl/idle_pointer.h"
#include "pc/frame.h"
#include "pc/frame_activity.h"

namespace pc { class Machine; }

namespace host::sdl {

class FrameTimingLog;
class InspectorWindow;
class FrameDisplay;

enum class StopReason { none, window_closed, signal, display_failed };

class WindowSink final : public pc::FrameSink {
public:
    WindowSink(pc::Machine& machine, FrameDisplay& display);
    ~WindowSink() override;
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
    bool inspector_open() const { return inspector_ != nullptr; }

private:
    void handle_events();
    void handle_event(const SDL_Event& event);
    void handle_key(const SDL_KeyboardEvent& key);
    void handle_window_event(const SDL_WindowEvent& window);
    void hold_while_paused();
    void open_inspector();
    void close_inspector();
    void show_inspection();
    void run_next_period_late(const pc::Frame& frame);
    void save_screenshot() const;
    void refresh_display();
    void stop(StopReason reason);

    pc::Machine& machine_;
    FrameDisplay& display_;
    FrameTimingLog* timing_log_ = nullptr;
    StopReason stop_reason_ = StopReason::none;
    std::uint64_t key_presses_ = 0;
    std::string failure_;
    FrameStepper stepper_;
    // While the inspector is open, the machine tells the recorder of its work.
    std::unique_ptr<InspectorWindow> inspector_;
    std::optional<pc::ActivityRecorder> activity_;
    // Whether the window shows the last frame's picture: a frame that is
    // unchanged from it need not be drawn again.
    bool showing_last_frame_ = false;
    IdlePointer pointer_;
};

}  // namespace host::sdl
