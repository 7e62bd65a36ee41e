// BUDGET.EXE: the animation's per-frame work (the key test and
// run_effect_frame: caption step, page swap, plasma) run back to back without
// waiting for the retrace, in the mode and with the palette the show uses,
// timed by the interval timer's clock tick (BIOS data area 0040:006C, 65536
// timer counts a tick). It writes BUDGET.TXT: "frames F ticks T", the frames
// that ran in T ticks.
#include <stdint.h>

#include "effects/effect_loop.h"
#include "effects/logo.h"
#include "platform/bios_video.h"
#include "platform/console_services.h"
#include "tick_timing.h"
#include "vga/mode_setup.h"

namespace {

// About 3.5 s: long enough that the last, unfinished tick counts little.
constexpr uint16_t TICKS_TO_RUN = 64;
constexpr uint8_t TEXT_MODE_80X25 = 0x03;

// The frame's work is timed alone: the show waits for the retrace here.
void no_wait() {}

}  // namespace

int main()
{
    set_unchained_mode(0);
    draw_logo();
    start_effect_loop();

    const tick_timing::Count count = tick_timing::run_for_ticks(TICKS_TO_RUN, [] {
        // The key test stays in the timed work, as the show makes it before every frame.
        if (key_available() == 0) {
            run_effect_frame(no_wait);
        }
    });

    bios_set_video_mode(TEXT_MODE_80X25);
    return tick_timing::write_report("BUDGET.TXT", "frames", count) ? 0 : 1;
}
