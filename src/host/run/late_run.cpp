#include "host/run/late_run.h"

#include "pc/frame.h"
#include "pc/machine.h"

namespace host::run {

void hold_until_late_in_period(pc::Machine& machine, const pc::Frame& frame, pc::Picoseconds margin)
{
    const pc::Picoseconds next_retrace = frame.time + machine.adapter().timing().frame_period();
    machine.clock().hold_until(next_retrace - margin);
}

}  // namespace host::run
