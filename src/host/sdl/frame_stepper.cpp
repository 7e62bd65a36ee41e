#include "host/sdl/frame_stepper.h"

namespace host::sdl {

void FrameStepper::toggle_pause()
{
    paused_ = !paused_;
    step_requested_ = false;
}

void FrameStepper::request_step()
{
    step_requested_ = paused_;
}

bool FrameStepper::holds_retrace()
{
    if (!paused_) {
        return false;
    }
    if (step_requested_) {
        step_requested_ = false;
        return false;
    }
    return true;
}

}  // namespace host::sdl
