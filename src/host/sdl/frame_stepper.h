#pragma once
// Pause and single frames for the window: while paused, the show stops at
// each retrace, with the frame just scanned out on the screen, until the
// reader resumes or asks for one more frame.
namespace host::sdl {

class FrameStepper {
public:
    bool paused() const { return paused_; }
    void toggle_pause();
    // One more frame, then stop again; nothing while the show runs.
    void request_step();
    // Asked at each retrace: whether to hold the show there. A step asked
    // for lets this retrace pass and is then used up.
    bool holds_retrace();

private:
    bool paused_ = false;
    bool step_requested_ = false;
};

}  // namespace host::sdl
