#pragma once
// The program's work between two retraces, its key test first, takes a
// fraction of a millisecond. Run late, just before the next retrace and with
// the keys that came in meanwhile, a key shows its effect (the flash) at that
// retrace, within a frame of the key, instead of at the one after; and the
// host wakes twice a frame, not three times.
#include "pc/clock.h"

namespace pc {
class Machine;
struct Frame;
}  // namespace pc

namespace host::run {

// Called as `frame` is handed over: holds the real clock until `margin`
// before the next retrace. The front end then takes the keys that came in.
void hold_until_late_in_period(pc::Machine& machine, const pc::Frame& frame, pc::Picoseconds margin);

}  // namespace host::run
