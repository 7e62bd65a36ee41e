// The DOS build has no maths coprocessor to count on: sine, cosine and
// ceiling are soft_float's, which round as the host's doubles do.
#include "platform/wave_maths.h"

#include "dos/soft_float_functions.h"

namespace {

soft_float::Float64 soft(double value)
{
    return {__builtin_bit_cast(uint64_t, value)};
}

double hard(soft_float::Float64 value)
{
    return __builtin_bit_cast(double, value.bits);
}

}  // namespace

double sine(double x)
{
    return hard(soft_float::sine(soft(x)));
}

double cosine(double x)
{
    return hard(soft_float::cosine(soft(x)));
}

double ceiling(double x)
{
    return hard(soft_float::ceiling(soft(x)));
}
