// The millisecond delay counts the interval timer itself, whose 1.19 MHz
// input gives a resolution far finer than the 55 ms clock tick.
#include "dos/interval_timer.h"

#include "platform/adapter_io.h"
#include "platform/console_services.h"

namespace {

constexpr uint16_t COUNTER_0_DATA = 0x40;
constexpr uint16_t MODE_CONTROL = 0x43;
constexpr uint8_t LATCH_COUNTER_0 = 0x00;

constexpr uint16_t COUNTS_STEPPING_BY_ONE = 1193;
constexpr uint16_t COUNTS_STEPPING_BY_TWO = 2386;
// A counter that steps by one shows an odd value among this many readings
// all but certainly; one that steps by two never does.
constexpr int STEP_SAMPLES = 64;

uint16_t counts_per_millisecond = COUNTS_STEPPING_BY_ONE;

}  // namespace

uint16_t read_timer_counter()
{
    uint32_t saved_flags;
    // Interrupts stay off from the latch to the second byte, so that no
    // handler's own latch or read falls between them.
    asm volatile("pushfl\n\t"
                 "popl %0\n\t"
                 "cli"
                 : "=r"(saved_flags)
                 :
                 : "memory");
    port_out8(MODE_CONTROL, LATCH_COUNTER_0);
    const uint8_t low = port_in8(COUNTER_0_DATA);
    const uint8_t high = port_in8(COUNTER_0_DATA);
    asm volatile("pushl %0\n\t"
                 "popfl"
                 :
                 : "r"(saved_flags)
                 : "memory", "cc");
    return static_cast<uint16_t>(high << 8 | low);
}

uint16_t timer_counts_per_millisecond()
{
    return counts_per_millisecond;
}

extern "C" void measure_timer_step()
{
    for (int sample = 0; sample < STEP_SAMPLES; ++sample) {
        if ((read_timer_counter() & 1) != 0) {
            counts_per_millisecond = COUNTS_STEPPING_BY_ONE;
            return;
        }
    }
    counts_per_millisecond = COUNTS_STEPPING_BY_TWO;
}

void delay_milliseconds(uint16_t milliseconds)
{
    uint32_t remaining = static_cast<uint32_t>(milliseconds) * counts_per_millisecond;
    uint16_t previous = read_timer_counter();
    while (remaining > 0) {
        const uint16_t current = read_timer_counter();
        // The counter runs down; the 16-bit difference carries a wrap over.
        const uint16_t elapsed = static_cast<uint16_t>(previous - current);
        previous = current;
        remaining = elapsed >= remaining ? 0 : remaining - elapsed;
    }
}
