// BUDGET.EXE: the animation's per-frame work (the key test and
// run_effect_frame: caption step, page swap, plasma) run back to back without
// waiting for the retrace, in the mode and with the palette the show uses,
// timed by the interval timer's clock tick (BIOS data area 0040:006C, 65536
// timer counts a tick). It writes BUDGET.TXT: "frames F ticks T", the frames
// that ran in T ticks.
#include <stdint.h>

#include "dos/dos_file.h"
#include "effects/effect_loop.h"
#include "effects/logo.h"
#include "platform/bios_video.h"
#include "platform/console_services.h"
#include "vga/mode_setup.h"

namespace {

constexpr uint16_t BIOS_DATA_SEGMENT = 0x0040;
constexpr uint16_t CLOCK_TICKS_OFFSET = 0x006C;
// About 3.5 s: long enough that the last, unfinished tick counts little.
constexpr uint16_t TICKS_TO_RUN = 64;
constexpr uint8_t TEXT_MODE_80X25 = 0x03;

// The low word of the tick count, which the timer interrupt advances.
uint16_t clock_ticks()
{
    uint16_t ticks;
    asm volatile("movw %w1, %%fs\n\t"
                 "movw %%fs:(%k2), %w0"
                 : "=r"(ticks)
                 : "r"(BIOS_DATA_SEGMENT), "r"(static_cast<uint32_t>(CLOCK_TICKS_OFFSET))
                 : "memory");
    return ticks;
}

// The frame's work is timed alone: the show waits for the retrace here.
void no_wait() {}

char* append_decimal(char* out, uint16_t value)
{
    char digits[5];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value = static_cast<uint16_t>(value / 10);
    } while (value != 0);
    while (count > 0) {
        *out++ = digits[--count];
    }
    return out;
}

char* append_text(char* out, const char* text)
{
    while (*text != '\0') {
        *out++ = *text++;
    }
    return out;
}

char report[40];

}  // namespace

int main()
{
    set_unchained_mode(0);
    draw_logo();
    start_effect_loop();

    // Start on a tick's edge, so that only the end is unaligned.
    const uint16_t previous = clock_ticks();
    uint16_t start = previous;
    while (start == previous) {
        start = clock_ticks();
    }
    uint16_t frames = 0;
    uint16_t elapsed = 0;
    while (elapsed < TICKS_TO_RUN) {
        // The key test stays in the timed work, as the show makes it before every frame.
        if (key_available() == 0) {
            run_effect_frame(no_wait);
        }
        ++frames;
        elapsed = static_cast<uint16_t>(clock_ticks() - start);
    }

    bios_set_video_mode(TEXT_MODE_80X25);
    char* out = append_text(report, "frames ");
    out = append_decimal(out, frames);
    out = append_text(out, " ticks ");
    out = append_decimal(out, elapsed);
    out = append_text(out, "\r\n");
    return write_dos_file("BUDGET.TXT", report, static_cast<uint16_t>(out - report)) ? 0 : 1;
}
