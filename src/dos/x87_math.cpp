// The x87 computes in the 53-bit precision that the start-up code selects, so
// each result is rounded as the host's double arithmetic rounds it.
#include <stdint.h>

#include "platform/wave_maths.h"

namespace {
constexpr uint16_t ROUNDING_FIELD = 0x0C00;
constexpr uint16_t ROUND_UP = 0x0800;
}  // namespace

double sine(double x)
{
    double result;
    asm("fsin" : "=t"(result) : "0"(x));
    return result;
}

double cosine(double x)
{
    double result;
    asm("fcos" : "=t"(result) : "0"(x));
    return result;
}

// frndint rounds as the control word says: for a moment it says "up".
double ceiling(double x)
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
