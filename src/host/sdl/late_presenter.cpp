#include "host/sdl/late_presenter.h"

#include "host/run/late_run.h"
#include "host/sdl/frame_display.h"
#include "pc/clock.h"

namespace host::sdl {
namespace {

// Room left before the retrace for the program's burst of work (a tenth of a
// millisecond or less): short enough that the burst starts after vertical
// blanking has begun, so the retrace is the only other wake of the frame.
constexpr pc::Picoseconds LATE_RUN_MARGIN = 250 * pc::PS_PER_US;

}  // namespace

LatePresenter::LatePresenter(pc::Machine& machine, FrameDisplay& display) : machine_(machine), display_(display) {}

bool LatePresenter::present(const pc::Frame& frame)
{
    const bool draw = frame.changed || !showing_last_frame_;
    showing_last_frame_ = showing_last_frame_ && !draw;
    if (!draw || frame.pixels.empty() || !display_.window().visible()) {
        return false;
    }
    display_.show(frame);
    showing_last_frame_ = true;
    return true;
}

// Where the program changed nothing in a whole frame it is not drawing (the
// end screen is held, or a delay runs): no key needs answering within the
// frame, and the host wakes once a frame instead of twice.
bool LatePresenter::run_next_period_late(const pc::Frame& frame)
{
    if (!frame.changed) {
        return false;
    }
    run::hold_until_late_in_period(machine_, frame, LATE_RUN_MARGIN);
    return true;
}

}  // namespace host::sdl
