// The DOS build is compiled with -msoft-float (all but the x87 code): for
// each operation on doubles the compiler calls a routine of its run-time
// library, which the DOS link (-nostdlib) does not have. These are the ones
// the wave tables' soft binary64 fallback calls, by the compiler's names, on
// soft_float's arithmetic; code that needs another (a comparison, say) fails
// to link with that routine's name.
#include "dos/soft_float.h"

namespace {

using soft_float::Float64;

Float64 soft(double value)
{
    return {__builtin_bit_cast(uint64_t, value)};
}

double hard(Float64 value)
{
    return __builtin_bit_cast(double, value.bits);
}

}  // namespace

extern "C" {

double __muldf3(double a, double b)
{
    return hard(soft(a) * soft(b));
}

double __divdf3(double a, double b)
{
    return hard(soft(a) / soft(b));
}

double __floatsidf(int32_t value)
{
    return hard(soft_float::from_int32(value));
}

int32_t __fixdfsi(double value)
{
    return soft_float::to_int32(soft(value));
}

}  // extern "C"
