#pragma once
// The program has ended, but the screen it left stays on the monitor: the
// window goes on showing the emulated PC (the end screen, its cursor
// blinking) until the next key press or the close button.
#include "host/run/intro_run.h"

namespace pc { class Machine; class RealClock; }

namespace host::sdl {

class WindowSink;

// Returns how the wait ended. Between the frames in which the cursor
// blinks, nothing on the screen changes: the host sleeps on the window's
// events until the next blink instead of waking at every retrace, and the
// retraces in between are scanned out at once when it wakes.
run::IntroEnd hold_final_screen(pc::Machine& machine, pc::RealClock& clock, const WindowSink& sink);

}  // namespace host::sdl
