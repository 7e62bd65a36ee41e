#include "dos/x87_waves.h"

#include "effects/wave_formula.h"

namespace {

constexpr uint16_t ROUNDING_FIELD = 0x0C00;
constexpr uint16_t ROUND_UP = 0x0800;

struct X87Maths {
    static double sine(double x)
    {
        double result;
        asm("fsin" : "=t"(result) : "0"(x));
        return result;
    }

    static double cosine(double x)
    {
        double result;
        asm("fcos" : "=t"(result) : "0"(x));
        return result;
    }

    // frndint rounds as the control word says: for a moment it says "up",
    // its precision left as it is.
    static double ceiling(double x)
    {
        double result;
        uint16_t saved_control;
        uint16_t rounding_up;
        asm("fnstcw %[saved]\n\t"
            "movw %[saved], %%ax\n\t"
            "andw %[clear], %%ax\n\t"
            "orw %[up], %%ax\n\t"
            "movw %%ax, %[rounding]\n\t"
            "fldcw %[rounding]\n\t"
            "frndint\n\t"
            "fldcw %[saved]"
            : "=t"(result), [saved] "=m"(saved_control), [rounding] "=m"(rounding_up)
            : "0"(x), [clear] "i"(static_cast<uint16_t>(~ROUNDING_FIELD)), [up] "i"(ROUND_UP)
            : "ax");
        return result;
    }
};

// Not inlined, so that none of its arithmetic is moved across the control
// word's loads around the call.
[[gnu::noinline]] WaveEntries entries_under_current_control(uint16_t i)
{
    using Formula = WaveFormula<X87Maths>;
    return {Formula::sine_entry(i), Formula::cosine_entry(i)};
}

}  // namespace

WaveEntries x87_wave_entries(uint16_t i, uint16_t control_word)
{
    uint16_t saved_control;
    asm volatile("fnstcw %0\n\t"
                 "fldcw %1"
                 : "=m"(saved_control)
                 : "m"(control_word)
                 : "memory");
    const WaveEntries entries = entries_under_current_control(i);
    asm volatile("fldcw %0" : : "m"(saved_control) : "memory");
    return entries;
}
