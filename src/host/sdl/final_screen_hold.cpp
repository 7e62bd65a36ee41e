#include "host/sdl/final_screen_hold.h"

#include <algorithm>

#include <SDL.h>

#include "host/sdl/window_sink.h"
#include "pc/clock.h"
#include "pc/machine.h"

namespace host::sdl {
namespace {

// Longer than the 16 frames (228 ms) between two blinks: the retraces slept
// through are scanned out late, in one burst, instead of counting as a stall
// that is skipped (which would slow the blinking).
constexpr pc::Picoseconds HOLD_MAX_LAG = 400 * pc::PS_PER_MS;

// SDL's wait for events goes on through a signal's interruption: waking this
// often notices a termination signal soon enough.
constexpr pc::Picoseconds LONGEST_SLEEP = 40 * pc::PS_PER_MS;

}  // namespace

run::IntroEnd hold_final_screen(pc::Machine& machine, pc::RealClock& clock, const WindowSink& sink)
{
    clock.set_max_lag(HOLD_MAX_LAG);
    const std::uint64_t presses = sink.key_presses();
    try {
        while (sink.key_presses() == presses) {
            const pc::Picoseconds next_retrace = machine.adapter().next_retrace();
            const pc::Picoseconds change = machine.next_visible_change();
            const pc::Picoseconds lead = std::min(change - clock.host_now(), LONGEST_SLEEP);
            if (lead > pc::PS_PER_MS && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE) {
                SDL_WaitEventTimeout(nullptr, static_cast<int>(lead / pc::PS_PER_MS));
            }
            // Up to the present, or the blink: an event woke the host early,
            // and the sink handles it in the frames now due.
            machine.run_until(std::max(next_retrace, std::min(change, clock.host_now())));
        }
    } catch (const pc::PowerOff&) {
        return run::IntroEnd::powered_off;
    }
    return run::IntroEnd::finished;
}

}  // namespace host::sdl
