// TABLES.EXE: builds the plasma's wave tables over and over, timed by the
// interval timer's clock tick (BIOS data area 0040:006C, 65536 timer counts a
// tick), and writes TABLES.TXT: "builds B ticks T", the builds that ran in T
// ticks. It needs only the table build and the file writer, so that the
// benchmark can also build it, with tick_timing.h, from an older revision of
// the tree.
#include <stdint.h>

#include "effects/plasma.h"
#include "tick_timing.h"

namespace {

// About 10 s: the last, unfinished tick is under 0.6 % of the time.
constexpr uint16_t TICKS_TO_RUN = 182;

}  // namespace

int main()
{
    const tick_timing::Count count = tick_timing::run_for_ticks(TICKS_TO_RUN, build_wave_tables);
    return tick_timing::write_report("TABLES.TXT", "builds", count) ? 0 : 1;
}
