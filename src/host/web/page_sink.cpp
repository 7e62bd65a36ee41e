#include "host/web/page_sink.h"

#include <emscripten.h>

#include "host/run/key_map.h"
#include "host/run/late_run.h"
#include "host/run/scripted_run.h"
#include "host/web/page_bridge.h"
#include "pc/machine.h"

namespace host::web {
namespace {

// Room before the retrace for the program's burst of work. The page wakes
// on animation frames, so the hold ends at the first one after this point:
// the keys that came in until then still reach the coming frame.
constexpr pc::Picoseconds LATE_RUN_MARGIN = 2 * pc::PS_PER_MS;

// A virtual run computes frames as fast as it can; every so many it gives
// the browser its thread for a moment, so that the page stays responsive.
constexpr std::uint64_t VIRTUAL_FRAMES_PER_YIELD = 64;

}  // namespace

PageSink::PageSink(pc::Machine& machine, const PageOptions& options, run::ScriptedRun* scripted)
    : machine_(machine), options_(options), scripted_(scripted), inspector_(machine)
{
}

bool PageSink::wants_pixels(std::uint64_t number)
{
    if (scripted_ != nullptr) {
        return scripted_->keeping_frames() || number == options_.last_frame;
    }
    return page_visible();
}

void PageSink::frame_scanned_out(const pc::Frame& frame)
{
    if (stopped_) {
        return;
    }
    const bool virtual_clock = scripted_ != nullptr;
    inspector_.frame_handed_over(virtual_clock && frame.number == options_.last_frame);
    if (virtual_clock) {
        follow_virtual_schedule(frame);
        return;
    }
    type_page_keys();
    if (!frame.pixels.empty()) {
        page_frame_scanned_out(frame);
    }
    // As in the window.
    run::hold_until_late_in_period(machine_, frame, LATE_RUN_MARGIN);
    type_page_keys();
}

void PageSink::follow_virtual_schedule(const pc::Frame& frame)
{
    scripted_->frame_handed_over(machine_, frame);
    if (frame.number == options_.last_frame) {
        page_stopped_at(frame);
        stopped_ = true;
        machine_.request_power_off();
        return;
    }
    if (frame.number % VIRTUAL_FRAMES_PER_YIELD == 0) {
        emscripten_sleep(0);
    }
}

// As in the window: the keys go into the BIOS buffer as they arrive,
// auto-repeats too, and the buffer drops what it has no room for.
void PageSink::type_page_keys()
{
    while (const auto key = page_next_key()) {
        const auto bios_key = run::bios_key_for(key->key);
        if (!bios_key) {
            continue;
        }
        machine_.keys().type(*bios_key);
        if (!key->repeat) {
            ++key_presses_;
        }
    }
}

}  // namespace host::web
