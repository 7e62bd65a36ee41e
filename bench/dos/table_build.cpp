// TABLES.EXE: builds the plasma's wave tables over and over, timed by the
// interval timer's clock tick (BIOS data area 0040:006C, 65536 timer counts a
// tick), and writes TABLES.TXT: "builds B ticks T", the builds that ran in T
// ticks. It needs only the table build and the file writer, so that the
// benchmark can also build it from an older revision of the tree.
#include <stdint.h>

#include "dos/dos_file.h"
#include "effects/plasma.h"

namespace {

constexpr uint16_t BIOS_DATA_SEGMENT = 0x0040;
constexpr uint16_t CLOCK_TICKS_OFFSET = 0x006C;
// About 10 s: the last, unfinished tick is under 0.6 % of the time.
constexpr uint16_t TICKS_TO_RUN = 182;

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
    // Start on a tick's edge, so that only the end is unaligned.
    const uint16_t previous = clock_ticks();
    uint16_t start = previous;
    while (start == previous) {
        start = clock_ticks();
    }
    uint16_t builds = 0;
    uint16_t elapsed = 0;
    while (elapsed < TICKS_TO_RUN) {
        build_wave_tables();
        ++builds;
        elapsed = static_cast<uint16_t>(clock_ticks() - start);
    }

    char* out = append_text(report, "builds ");
    out = append_decimal(out, builds);
    out = append_text(out, " ticks ");
    out = append_decimal(out, elapsed);
    out = append_text(out, "\r\n");
    return write_dos_file("TABLES.TXT", report, static_cast<uint16_t>(out - report)) ? 0 : 1;
}
