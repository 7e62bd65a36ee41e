#include "dos/soft_float_functions.h"

#include <stddef.h>

namespace soft_float {
namespace {

constexpr uint64_t SIGN_BIT = 0x8000000000000000ULL;
constexpr int FRACTION_BITS = 52;
constexpr int EXPONENT_BIAS = 1023;
constexpr int EXPONENT_ALL_ONES = 0x7FF;
constexpr uint64_t QUIET_BIT = 1ULL << (FRACTION_BITS - 1);
constexpr Float64 DEFAULT_NAN = {0xFFF8000000000000ULL};

constexpr Float64 ZERO = constant(0.0);
constexpr Float64 HALF = constant(0.5);
constexpr Float64 ONE = constant(1.0);
constexpr Float64 QUARTER_PI = constant(0x1.921fb54442d18p-1);
constexpr Float64 TWO_OVER_PI = constant(0x1.45f306dc9c883p-1);
// pi/2 as the sum of three doubles: the first two have 33 significant bits,
// so that n times either is exact for every n up to the limit's 652; the
// third is the rest, rounded. Together they hold 119 bits of pi/2.
constexpr Float64 HALF_PI_HIGH = constant(0x1.921fb544p+0);
constexpr Float64 HALF_PI_MIDDLE = constant(0x1.0b4611a6p-34);
constexpr Float64 HALF_PI_LOW = constant(0x1.3198a2e037073p-69);

// Below 2^-27 sine x rounds to x and cosine x to 1.
constexpr int SMALL_EXPONENT = EXPONENT_BIAS - 27;

// Taylor coefficients: (-1)^k / (2k+1)! for the sine from k = 1, (-1)^k /
// (2k)! for the cosine from k = 2, in fixed point. Over |r| <= pi/4 the first
// term left out is below 2^-62 of the result.
constexpr int64_t taylor_term(uint64_t factorial, bool negative)
{
    const auto magnitude = static_cast<int64_t>(((1ULL << 63) + factorial / 2) / factorial);
    return negative ? -magnitude : magnitude;
}

constexpr int64_t SINE_TERMS[] = {
    taylor_term(6, true),
    taylor_term(120, false),
    taylor_term(5040, true),
    taylor_term(362880, false),
    taylor_term(39916800, true),
    taylor_term(6227020800, false),
    taylor_term(1307674368000, true),
    taylor_term(355687428096000, false),
};
constexpr int64_t COSINE_TERMS[] = {
    taylor_term(24, false),
    taylor_term(720, true),
    taylor_term(40320, false),
    taylor_term(3628800, true),
    taylor_term(479001600, false),
    taylor_term(87178291200, true),
    taylor_term(20922789888000, false),
    taylor_term(6402373705728000, true),
};

int exponent_of(Float64 value)
{
    return static_cast<int>((value.bits >> FRACTION_BITS) & EXPONENT_ALL_ONES);
}

Float64 magnitude(Float64 value)
{
    return {value.bits & ~SIGN_BIT};
}

// The sum of terms[i] z^i, by Horner's rule in fixed point (|z| < 1): each
// step truncates by at most 2^-63, where a step in floating point would round
// by half a unit of the sum.
template <size_t COUNT>
Float64 polynomial(const int64_t (&terms)[COUNT], Float64 z)
{
    const int64_t fixed_z = to_fixed_point(z);
    int64_t sum = terms[COUNT - 1];
    for (size_t i = COUNT - 1; i-- > 0;) {
        sum = terms[i] + multiply_fixed_point(fixed_z, sum);
    }
    return from_fixed_point(sum);
}

// An argument reduced to high + low, |high| <= about pi/4, low below half a
// unit of high, in the quadrant that the multiple of pi/2 taken off gives.
struct Reduced {
    Float64 high;
    Float64 low;
    int quadrant;
};

// Cody and Waite's reduction: x - n pi/2 with pi/2 in three parts. The first
// two subtractions are exact; the rounding error of the second is caught by
// the fast two-sum, and the third part goes into the low word.
Reduced reduce(Float64 x)
{
    if (compare(magnitude(x), QUARTER_PI) != Order::GREATER) {
        return {x, ZERO, 0};
    }
    const Float64 quotient = x * TWO_OVER_PI;
    const int32_t n = to_int32(quotient + (compare(quotient, ZERO) == Order::LESS ? -HALF : HALF));
    const Float64 multiple = from_int32(n);
    const Float64 partial = x - multiple * HALF_PI_HIGH;
    const Float64 middle = multiple * HALF_PI_MIDDLE;
    const Float64 high = partial - middle;
    const Float64 low = ((partial - high) - middle) - multiple * HALF_PI_LOW;
    const Float64 sum = high + low;
    return {sum, (high - sum) + low, static_cast<int>(n & 3)};
}

// sin(high + low) = sin(high) + low cos(high), to within the terms left out.
Float64 sine_kernel(Float64 high, Float64 low)
{
    const Float64 z = high * high;
    const Float64 cube_terms = (z * high) * polynomial(SINE_TERMS, z);
    const Float64 low_terms = low - (low * HALF) * z;
    return high + (cube_terms + low_terms);
}

// cos(high + low) = 1 - high^2/2 + ... - low high. 1 - high^2/2 is taken as
// a sum and its exact error (a fast two-sum), so that only the last addition
// rounds at the scale of 1.
Float64 cosine_kernel(Float64 high, Float64 low)
{
    const Float64 square = high * high;
    const Float64 half_square = square * HALF;
    const Float64 leading = ONE - half_square;
    const Float64 leading_error = (ONE - leading) - half_square;
    const Float64 fourth_power_terms = (square * square) * polynomial(COSINE_TERMS, square);
    return leading + ((leading_error + fourth_power_terms) - high * low);
}

// NaN, infinity and out-of-range arguments; true when `result` is set.
bool is_special(Float64 x, Float64& result)
{
    if (exponent_of(x) == EXPONENT_ALL_ONES) {
        const bool nan = (x.bits << 12) != 0;
        result = nan ? Float64{x.bits | QUIET_BIT} : DEFAULT_NAN;
        return true;
    }
    if (compare(magnitude(x), SINE_COSINE_LIMIT) == Order::GREATER) {
        result = DEFAULT_NAN;
        return true;
    }
    return false;
}

}  // namespace

Float64 sine(Float64 x)
{
    Float64 special{};
    if (is_special(x, special)) {
        return special;
    }
    if (exponent_of(x) < SMALL_EXPONENT) {
        return x;
    }
    const Reduced r = reduce(x);
    switch (r.quadrant) {
    case 0:
        return sine_kernel(r.high, r.low);
    case 1:
        return cosine_kernel(r.high, r.low);
    case 2:
        return -sine_kernel(r.high, r.low);
    default:
        return -cosine_kernel(r.high, r.low);
    }
}

Float64 cosine(Float64 x)
{
    Float64 special{};
    if (is_special(x, special)) {
        return special;
    }
    if (exponent_of(x) < SMALL_EXPONENT) {
        return ONE;
    }
    const Reduced r = reduce(x);
    switch (r.quadrant) {
    case 0:
        return cosine_kernel(r.high, r.low);
    case 1:
        return -sine_kernel(r.high, r.low);
    case 2:
        return -cosine_kernel(r.high, r.low);
    default:
        return sine_kernel(r.high, r.low);
    }
}

// Exact: the bits below the units place are cleared, and a positive value
// that had any goes up by one unit first (the carry may reach the exponent).
Float64 ceiling(Float64 x)
{
    const int exponent = exponent_of(x);
    if (exponent == EXPONENT_ALL_ONES) {
        return (x.bits << 12) != 0 ? Float64{x.bits | QUIET_BIT} : x;
    }
    const bool negative = (x.bits & SIGN_BIT) != 0;
    if (exponent < EXPONENT_BIAS) {
        if ((x.bits & ~SIGN_BIT) == 0) {
            return x;
        }
        return negative ? Float64{SIGN_BIT} : ONE;
    }
    const int fraction_bits_below_units = FRACTION_BITS - (exponent - EXPONENT_BIAS);
    if (fraction_bits_below_units <= 0) {
        return x;
    }
    const uint64_t below_units = (1ULL << fraction_bits_below_units) - 1;
    if ((x.bits & below_units) == 0) {
        return x;
    }
    const uint64_t rounded_up = negative ? x.bits : x.bits + below_units + 1;
    return {rounded_up & ~below_units};
}

}  // namespace soft_float
