// STARTUP.EXE: the show as COBALT.EXE plays it, with three of the platform's
// calls wrapped at link time (--wrap) to time it from the mode change to the
// first plasma frame: the set-mode call into mode 13h starts the clock, the
// key test that follows the first frame stops it and answers "a key", and
// the closing key read writes STARTUP.TXT, "plasma M ms", instead of waiting.
//
// Each end of the interval waits for the clock tick's next edge, counting
// the interval timer meanwhile, so that the interval is whole ticks less the
// second wait; the first wait only delays the show as a whole.
#include <stdint.h>

#include "dos/interval_timer.h"
#include "tick_timing.h"

extern "C" {
void __real__Z19bios_set_video_modeh(uint8_t mode);
}

namespace {

constexpr uint8_t MODE_13H = 0x13;
// 65536 timer counts of 1,193,182 a second: a tick in microseconds.
constexpr uint32_t TICK_MICROSECONDS = 54925;

uint16_t start_tick;
uint16_t key_tests;
uint16_t plasma_milliseconds;

// Waits for the tick count to change; the microseconds that took.
uint32_t microseconds_to_next_tick(uint16_t* tick)
{
    const uint16_t previous_tick = tick_timing::clock_ticks();
    uint32_t counts = 0;
    uint16_t previous = read_timer_counter();
    while ((*tick = tick_timing::clock_ticks()) == previous_tick) {
        const uint16_t current = read_timer_counter();
        counts += static_cast<uint16_t>(previous - current);
        previous = current;
    }
    return counts * 1000 / timer_counts_per_millisecond();
}

}  // namespace

extern "C" {

void __wrap__Z19bios_set_video_modeh(uint8_t mode)
{
    __real__Z19bios_set_video_modeh(mode);
    if (mode == MODE_13H) {
        microseconds_to_next_tick(&start_tick);
    }
}

int __wrap__Z13key_availablev()
{
    if (++key_tests < 2) {
        return 0;
    }
    uint16_t end_tick;
    const uint32_t last_wait = microseconds_to_next_tick(&end_tick);
    const uint32_t ticks = static_cast<uint16_t>(end_tick - start_tick);
    plasma_milliseconds = static_cast<uint16_t>((ticks * TICK_MICROSECONDS - last_wait) / 1000);
    return 1;
}

uint8_t __wrap__Z8read_keyv()
{
    static char report[24];
    char* out = tick_timing::append_text(report, "plasma ");
    out = tick_timing::append_decimal(out, plasma_milliseconds);
    out = tick_timing::append_text(out, " ms\r\n");
    write_dos_file("STARTUP.TXT", report, static_cast<uint16_t>(out - report));
    return ' ';
}

}  // extern "C"
