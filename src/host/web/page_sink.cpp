#include "host/web/page_sink.h"

#include <emscripten.h>

#include "host/sdl/key_mapping.h"
#include "host/web/page_bridge.h"
#include "pc/machine.h"

namespace host {
namespace {

constexpr pc::BiosKey ENTER_KEY{0x1C, 0x0D};

// Room before the retrace for the program's burst of work: a browser's
// timers fire a millisecond or so late.
constexpr pc::Picoseconds LATE_RUN_MARGIN = 2 * pc::PS_PER_MS;

// A virtual run computes frames as fast as it can; every so many it gives
// the browser its thread for a moment, so that the page stays responsive.
constexpr std::uint64_t VIRTUAL_FRAMES_PER_YIELD = 64;

}  // namespace

PageSink::PageSink(pc::Machine& machine, const PageOptions& options)
    : machine_(machine), options_(options), inspector_(machine)
{
}

bool PageSink::wants_pixels(std::uint64_t number)
{
    if (options_.clock == PageClock::virtual_clock) {
        return keeping_last_frame_ || number == options_.last_frame;
    }
    return page_visible();
}

void PageSink::frame_scanned_out(const pc::Frame& frame)
{
    if (stopped_) {
        return;
    }
    if (keeping_last_frame_) {
        last_frame_ = frame;
    }
    const bool virtual_clock = options_.clock == PageClock::virtual_clock;
    inspector_.frame_handed_over(virtual_clock && frame.number == options_.last_frame);
    if (virtual_clock) {
        follow_virtual_schedule(frame);
        return;
    }
    type_page_keys();
    if (!frame.pixels.empty()) {
        page_frame_scanned_out(frame);
    }
    run_next_period_late(frame);
}

void PageSink::follow_virtual_schedule(const pc::Frame& frame)
{
    if (frame.number == options_.key_frame) {
        machine_.keys().type(ENTER_KEY);
    }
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
        const auto bios_key = bios_key_for(static_cast<SDL_Scancode>(key->usage), key->modifiers);
        if (!bios_key) {
            continue;
        }
        machine_.keys().type(*bios_key);
        if (!key->repeat) {
            ++key_presses_;
        }
    }
}

// The program's work between two retraces runs just before the next one,
// with the keys that came in meanwhile, so that a key's flash shows at that
// retrace (see the window's sink).
void PageSink::run_next_period_late(const pc::Frame& frame)
{
    const pc::Picoseconds next_retrace = frame.time + machine_.adapter().timing().frame_period();
    machine_.clock().hold_until(next_retrace - LATE_RUN_MARGIN);
    type_page_keys();
}

}  // namespace host
