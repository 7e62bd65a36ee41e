#include "host/run/scripted_run.h"

#include "pc/keyboard.h"
#include "pc/machine.h"

namespace host::run {
namespace {

constexpr pc::BiosKey ENTER_KEY{0x1C, 0x0D};

// The adapter keeps scanning the final screen after the intro returns; the
// second frame after it is sure to show everything the exit path stored.
constexpr std::uint64_t FRAMES_AFTER_END = 2;

}  // namespace

void ScriptedRun::frame_handed_over(pc::Machine& machine, const pc::Frame& frame)
{
    if (frame.number == key_frame_) {
        machine.keys().type(ENTER_KEY);
    }
    if (keeping_frames_) {
        last_frame_ = frame;
    }
}

std::uint64_t ScriptedRun::end_screen_frame(const pc::Machine& machine)
{
    return machine.frames_scanned_out() + FRAMES_AFTER_END;
}

void ScriptedRun::scan_out_end_screen(pc::Machine& machine)
{
    const std::uint64_t target = end_screen_frame(machine);
    keeping_frames_ = true;
    while (machine.frames_scanned_out() < target) {
        machine.run_until(machine.adapter().next_retrace());
    }
}

}  // namespace host::run
