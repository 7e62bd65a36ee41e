#include "host/sdl/frame_stepper.h"

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

TEST(FrameStepper, PausedHoldsEveryRetraceButOneAStep)
{
    FrameStepper stepper;
    EXPECT_FALSE(stepper.holds_retrace());
    stepper.request_step();  // while running: nothing to step, nothing kept for later
    stepper.toggle_pause();
    EXPECT_TRUE(stepper.holds_retrace());
    EXPECT_TRUE(stepper.holds_retrace());

    stepper.request_step();
    stepper.request_step();  // two presses before the next retrace still make one frame
    EXPECT_FALSE(stepper.holds_retrace());
    EXPECT_TRUE(stepper.holds_retrace());

    stepper.request_step();
    stepper.toggle_pause();
    EXPECT_FALSE(stepper.holds_retrace());
    stepper.toggle_pause();  // the step asked for before resuming is gone
    EXPECT_TRUE(stepper.holds_retrace());
}

}  // namespace
}  // namespace host::sdl
