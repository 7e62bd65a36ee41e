#pragma once
// Timing work on DOS by the interval timer's clock tick (BIOS data area
// 0040:006C, 65536 timer counts a tick, about 18.2 a second), and the line
// "WHAT N ticks T" that the benchmarks read back. Inline, so that a
// benchmark can be built into an older revision's tree with this one file
// beside it.
#include <stdint.h>

#include "dos/dos_file.h"

namespace tick_timing {

constexpr uint16_t BIOS_DATA_SEGMENT = 0x0040;
constexpr uint16_t CLOCK_TICKS_OFFSET = 0x006C;

// The low word of the tick count, which the timer interrupt advances.
inline uint16_t clock_ticks()
{
    uint16_t ticks;
    asm volatile("movw %w1, %%fs\n\t"
                 "movw %%fs:(%k2), %w0"
                 : "=r"(ticks)
                 : "r"(BIOS_DATA_SEGMENT), "r"(static_cast<uint32_t>(CLOCK_TICKS_OFFSET))
                 : "memory");
    return ticks;
}

struct Count {
    uint16_t runs;
    uint16_t ticks;
};

// Runs `work` over and over until `ticks` ticks have passed, starting on a
// tick's edge, so that only the end is unaligned.
template <typename Work>
Count run_for_ticks(uint16_t ticks, Work work)
{
    const uint16_t previous = clock_ticks();
    uint16_t start = previous;
    while (start == previous) {
        start = clock_ticks();
    }
    Count count{0, 0};
    while (count.ticks < ticks) {
        work();
        ++count.runs;
        count.ticks = static_cast<uint16_t>(clock_ticks() - start);
    }
    return count;
}

inline char* append_decimal(char* out, uint16_t value)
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

inline char* append_text(char* out, const char* text)
{
    while (*text != '\0') {
        *out++ = *text++;
    }
    return out;
}

// Writes "WHAT N ticks T\r\n" to `file`; false when it cannot be written.
inline bool write_report(const char* file, const char* what, Count count)
{
    static char report[40];
    char* out = append_text(report, what);
    out = append_text(out, " ");
    out = append_decimal(out, count.runs);
    out = append_text(out, " ticks ");
    out = append_decimal(out, count.ticks);
    out = append_text(out, "\r\n");
    return write_dos_file(file, report, static_cast<uint16_t>(out - report));
}

}  // namespace tick_timing
