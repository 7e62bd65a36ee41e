#pragma once
// The show's frames onto the window at the real clock's pace. A frame is
// drawn only when something it is made of has changed (the machine says
// so) or the window does not show the last one yet, so a still picture
// (the end screen held, the show paused) costs next to nothing. After a
// frame the program changed, the clock is held until just before the next
// retrace (run/late_run.h), so that the keys that came in meanwhile show at
// that retrace.
#include "pc/frame.h"

namespace pc { class Machine; }

namespace host::sdl {

class FrameDisplay;

class LatePresenter {
public:
    LatePresenter(pc::Machine& machine, FrameDisplay& display);

    // Draws `frame` if the window needs it and can show it (it is visible
    // and the frame has pixels): true if it did. Throws DisplayError.
    bool present(const pc::Frame& frame);
    // Holds the clock after a changed frame: true if it did, and the
    // window's events are then due.
    bool run_next_period_late(const pc::Frame& frame);

private:
    pc::Machine& machine_;
    FrameDisplay& display_;
    // Whether the window shows the last frame's picture: a frame that is
    // unchanged from it need not be drawn again.
    bool showing_last_frame_ = false;
};

}  // namespace host::sdl
