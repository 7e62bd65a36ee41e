#include "dos/soft_float.h"

namespace soft_float {
namespace {

constexpr uint64_t SIGN_BIT = 0x8000000000000000ULL;
constexpr int FRACTION_BITS = 52;
constexpr uint64_t FRACTION_MASK = (1ULL << FRACTION_BITS) - 1;
constexpr uint64_t HIDDEN_BIT = 1ULL << FRACTION_BITS;
constexpr uint64_t QUIET_BIT = 1ULL << (FRACTION_BITS - 1);
constexpr int EXPONENT_ALL_ONES = 0x7FF;
constexpr int EXPONENT_BIAS = 1023;
constexpr Float64 DEFAULT_NAN = {0xFFF8000000000000ULL};

// While a result is worked out its significand is held with the leading bit
// at bit 62: bits 62..10 become the 53 bits of the result and bits 9..0 (with
// a sticky bit for anything shifted out below them) decide its rounding. The
// value is significand * 2^(exponent - BIAS - 62), exponent being biased.
constexpr int WORKING_LEADING_BIT = 62;
constexpr int ROUNDING_BITS = WORKING_LEADING_BIT - FRACTION_BITS;
constexpr uint64_t ROUNDING_MASK = (1ULL << ROUNDING_BITS) - 1;
constexpr uint64_t ROUNDING_HALF = 1ULL << (ROUNDING_BITS - 1);
constexpr uint64_t WORKING_LEADING = 1ULL << WORKING_LEADING_BIT;

int exponent_of(Float64 value)
{
    return static_cast<int>((value.bits >> FRACTION_BITS) & EXPONENT_ALL_ONES);
}

uint64_t fraction_of(Float64 value)
{
    return value.bits & FRACTION_MASK;
}

uint64_t sign_of(Float64 value)
{
    return value.bits & SIGN_BIT;
}

bool is_nan(Float64 value)
{
    return exponent_of(value) == EXPONENT_ALL_ONES && fraction_of(value) != 0;
}

bool is_infinity(Float64 value)
{
    return (value.bits & ~SIGN_BIT) == static_cast<uint64_t>(EXPONENT_ALL_ONES) << FRACTION_BITS;
}

bool is_zero(Float64 value)
{
    return (value.bits & ~SIGN_BIT) == 0;
}

Float64 infinity(uint64_t sign)
{
    return {sign | static_cast<uint64_t>(EXPONENT_ALL_ONES) << FRACTION_BITS};
}

Float64 propagate_nan(Float64 a, Float64 b)
{
    return {(is_nan(a) ? a.bits : b.bits) | QUIET_BIT};
}

// Shifts right, keeping in bit 0 whether any bit set was shifted out.
uint64_t shift_right_sticky(uint64_t value, int count)
{
    if (count <= 0) {
        return value;
    }
    if (count >= 64) {
        return value != 0 ? 1 : 0;
    }
    const uint64_t lost = value & ((1ULL << count) - 1);
    return (value >> count) | (lost != 0 ? 1 : 0);
}

int leading_zeros(uint64_t value)
{
    return __builtin_clzll(value);
}

// A finite non-zero operand as a significand with its leading bit at bit 52
// and a biased exponent, subnormals normalised (their exponent goes below 1).
struct Unpacked {
    int exponent;
    uint64_t significand;
};

Unpacked unpack_normalised(Float64 value)
{
    const int exponent = exponent_of(value);
    const uint64_t fraction = fraction_of(value);
    if (exponent != 0) {
        return {exponent, fraction | HIDDEN_BIT};
    }
    const int shift = leading_zeros(fraction) - (63 - FRACTION_BITS);
    return {1 - shift, fraction << shift};
}

// Rounds a working significand to nearest, ties to even, and packs it: below
// the smallest normal exponent it first becomes subnormal, and past the
// largest it is infinity.
Float64 round_and_pack(uint64_t sign, int exponent, uint64_t significand)
{
    if (exponent >= EXPONENT_ALL_ONES) {
        return infinity(sign);
    }
    if (exponent <= 0) {
        significand = shift_right_sticky(significand, 1 - exponent);
        exponent = 0;
    }
    const uint64_t rounding = significand & ROUNDING_MASK;
    significand >>= ROUNDING_BITS;
    if (rounding > ROUNDING_HALF || (rounding == ROUNDING_HALF && (significand & 1) != 0)) {
        ++significand;
    }
    // A normal significand brings its hidden bit, which adds one to the
    // exponent field; a carry out of the rounding adds one more, up to
    // infinity if need be, and lifts a subnormal to the smallest normal.
    const uint64_t exponent_field = exponent > 0 ? static_cast<uint64_t>(exponent - 1) : 0;
    return {sign | ((exponent_field << FRACTION_BITS) + significand)};
}

// Moves the leading bit of a non-zero working significand up to bit 62.
Float64 normalise_round_and_pack(uint64_t sign, int exponent, uint64_t significand)
{
    const int shift = leading_zeros(significand) - (63 - WORKING_LEADING_BIT);
    return round_and_pack(sign, exponent - shift, significand << shift);
}

// The high and low halves of a 64 by 64 bit product, from 32 by 32 bit ones.
struct Wide {
    uint64_t high;
    uint64_t low;
};

Wide multiply_wide(uint64_t a, uint64_t b)
{
    const uint64_t a_low = static_cast<uint32_t>(a);
    const uint64_t a_high = a >> 32;
    const uint64_t b_low = static_cast<uint32_t>(b);
    const uint64_t b_high = b >> 32;
    const uint64_t low_low = a_low * b_low;
    const uint64_t low_high = a_low * b_high;
    const uint64_t high_low = a_high * b_low;
    const uint64_t high_high = a_high * b_high;
    const uint64_t middle = (low_low >> 32) + static_cast<uint32_t>(low_high) + static_cast<uint32_t>(high_low);
    return {high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
            (middle << 32) | static_cast<uint32_t>(low_low)};
}

}  // namespace

Float64 add(Float64 a, Float64 b)
{
    if (is_nan(a) || is_nan(b)) {
        return propagate_nan(a, b);
    }
    if (is_infinity(a)) {
        return is_infinity(b) && sign_of(a) != sign_of(b) ? DEFAULT_NAN : a;
    }
    if (is_infinity(b)) {
        return b;
    }
    if (is_zero(b)) {
        // -0 + -0 is -0; +0 + -0 is +0 when rounding to nearest.
        return is_zero(a) ? Float64{a.bits & b.bits} : a;
    }
    if (is_zero(a)) {
        return b;
    }

    // Subnormals keep exponent 1 without a hidden bit: aligned like that, the
    // sum needs no normalising of the operands.
    int exponent_a = exponent_of(a);
    int exponent_b = exponent_of(b);
    uint64_t significand_a = exponent_a != 0 ? fraction_of(a) | HIDDEN_BIT : fraction_of(a);
    uint64_t significand_b = exponent_b != 0 ? fraction_of(b) | HIDDEN_BIT : fraction_of(b);
    exponent_a = exponent_a != 0 ? exponent_a : 1;
    exponent_b = exponent_b != 0 ? exponent_b : 1;
    significand_a <<= ROUNDING_BITS;
    significand_b <<= ROUNDING_BITS;
    uint64_t sign_a = sign_of(a);
    uint64_t sign_b = sign_of(b);
    if (exponent_a < exponent_b) {
        const int exponent = exponent_a;
        exponent_a = exponent_b;
        exponent_b = exponent;
        const uint64_t significand = significand_a;
        significand_a = significand_b;
        significand_b = significand;
        const uint64_t sign = sign_a;
        sign_a = sign_b;
        sign_b = sign;
    }
    // Ten rounding bits and the sticky bit are enough: when the exponents
    // differ by two or more, a difference needs at most one bit of
    // normalising; when they differ by less, nothing is shifted out.
    significand_b = shift_right_sticky(significand_b, exponent_a - exponent_b);

    if (sign_a == sign_b) {
        uint64_t sum = significand_a + significand_b;
        int exponent = exponent_a;
        if ((sum & (1ULL << 63)) != 0) {
            sum = shift_right_sticky(sum, 1);
            ++exponent;
        }
        return normalise_round_and_pack(sign_a, exponent, sum);
    }
    if (significand_a == significand_b) {
        return {0};
    }
    if (significand_a > significand_b) {
        return normalise_round_and_pack(sign_a, exponent_a, significand_a - significand_b);
    }
    return normalise_round_and_pack(sign_b, exponent_a, significand_b - significand_a);
}

Float64 subtract(Float64 a, Float64 b)
{
    // A NaN keeps its sign: only a number is negated.
    if (is_nan(a) || is_nan(b)) {
        return propagate_nan(a, b);
    }
    return add(a, negate(b));
}

Float64 multiply(Float64 a, Float64 b)
{
    if (is_nan(a) || is_nan(b)) {
        return propagate_nan(a, b);
    }
    const uint64_t sign = sign_of(a) ^ sign_of(b);
    if (is_infinity(a) || is_infinity(b)) {
        return is_zero(a) || is_zero(b) ? DEFAULT_NAN : infinity(sign);
    }
    if (is_zero(a) || is_zero(b)) {
        return {sign};
    }
    const Unpacked x = unpack_normalised(a);
    const Unpacked y = unpack_normalised(b);
    // With both leading bits at bit 63 the product's leading bit is at bit
    // 126 or 127 of 128: its high half holds the working significand.
    const Wide product = multiply_wide(x.significand << (63 - FRACTION_BITS), y.significand << (63 - FRACTION_BITS));
    uint64_t significand = product.high | (product.low != 0 ? 1 : 0);
    int exponent = x.exponent + y.exponent - EXPONENT_BIAS;
    if ((significand & (1ULL << 63)) != 0) {
        significand = shift_right_sticky(significand, 1);
        ++exponent;
    }
    return round_and_pack(sign, exponent, significand);
}

Float64 divide(Float64 a, Float64 b)
{
    if (is_nan(a) || is_nan(b)) {
        return propagate_nan(a, b);
    }
    const uint64_t sign = sign_of(a) ^ sign_of(b);
    if (is_infinity(a)) {
        return is_infinity(b) ? DEFAULT_NAN : infinity(sign);
    }
    if (is_infinity(b)) {
        return {sign};
    }
    if (is_zero(b)) {
        return is_zero(a) ? DEFAULT_NAN : infinity(sign);
    }
    if (is_zero(a)) {
        return {sign};
    }
    const Unpacked x = unpack_normalised(a);
    const Unpacked y = unpack_normalised(b);
    uint64_t remainder = x.significand;
    int exponent = x.exponent - y.exponent + EXPONENT_BIAS;
    if (remainder < y.significand) {
        remainder <<= 1;
        --exponent;
    }
    // Long division, one quotient bit a step: the 53 bits of the result and
    // the rounding bit; whether anything remains is the sticky bit.
    constexpr int QUOTIENT_BITS = FRACTION_BITS + 2;
    uint64_t quotient = 0;
    for (int step = 0; step < QUOTIENT_BITS; ++step) {
        quotient <<= 1;
        if (remainder >= y.significand) {
            remainder -= y.significand;
            quotient |= 1;
        }
        remainder <<= 1;
    }
    const uint64_t significand = (quotient << (WORKING_LEADING_BIT - (QUOTIENT_BITS - 1))) | (remainder != 0 ? 1 : 0);
    return round_and_pack(sign, exponent, significand);
}

Order compare(Float64 a, Float64 b)
{
    if (is_nan(a) || is_nan(b)) {
        return Order::UNORDERED;
    }
    if ((is_zero(a) && is_zero(b)) || a.bits == b.bits) {
        return Order::EQUAL;
    }
    if (sign_of(a) != sign_of(b)) {
        return sign_of(a) != 0 ? Order::LESS : Order::GREATER;
    }
    // Of two numbers of one sign the larger magnitude has the larger bits.
    const bool a_larger_magnitude = (a.bits & ~SIGN_BIT) > (b.bits & ~SIGN_BIT);
    return a_larger_magnitude == (sign_of(a) == 0) ? Order::GREATER : Order::LESS;
}

Float64 from_uint32(uint32_t value)
{
    if (value == 0) {
        return {0};
    }
    // value * 2^31, whose bit 31 lands on the working leading bit, scaled
    // back by the exponent: exponent - BIAS - 62 = -31.
    constexpr int SHIFT = WORKING_LEADING_BIT - 31;
    return normalise_round_and_pack(0, EXPONENT_BIAS + WORKING_LEADING_BIT - SHIFT,
                                    static_cast<uint64_t>(value) << SHIFT);
}

Float64 from_int32(int32_t value)
{
    const uint32_t magnitude = value < 0 ? 0U - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    const Float64 unsigned_value = from_uint32(magnitude);
    return value < 0 ? negate(unsigned_value) : unsigned_value;
}

int32_t to_int32(Float64 value)
{
    constexpr int32_t OUT_OF_RANGE = INT32_MIN;
    const int exponent = exponent_of(value);
    if (exponent < EXPONENT_BIAS) {
        return 0;
    }
    // From 2^31 up (NaNs and infinities among them) nothing fits but -2^31,
    // which is the out-of-range value anyway.
    if (exponent >= EXPONENT_BIAS + 31) {
        return OUT_OF_RANGE;
    }
    const uint64_t significand = fraction_of(value) | HIDDEN_BIT;
    const auto magnitude = static_cast<uint32_t>(significand >> (FRACTION_BITS - (exponent - EXPONENT_BIAS)));
    return sign_of(value) != 0 ? -static_cast<int32_t>(magnitude) : static_cast<int32_t>(magnitude);
}

int64_t to_fixed_point(Float64 value)
{
    // value * 2^63 = significand * 2^(exponent - BIAS - 52 + 63); zeros and
    // subnormals are far below 2^-63.
    constexpr int UNSCALED_EXPONENT = EXPONENT_BIAS + FRACTION_BITS - 63;
    const int shift = exponent_of(value) - UNSCALED_EXPONENT;
    if (shift <= -64) {
        return 0;
    }
    const uint64_t significand = fraction_of(value) | HIDDEN_BIT;
    const uint64_t magnitude = shift >= 0 ? significand << shift : significand >> -shift;
    return sign_of(value) != 0 ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

Float64 from_fixed_point(int64_t value)
{
    if (value == 0) {
        return {0};
    }
    const uint64_t sign = value < 0 ? SIGN_BIT : 0;
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if ((magnitude >> 63) != 0) {
        return {sign | constant(1.0).bits};
    }
    // magnitude * 2^-63 with the working scale: exponent - BIAS - 62 = -63.
    return normalise_round_and_pack(sign, EXPONENT_BIAS - 1, magnitude);
}

int64_t multiply_fixed_point(int64_t a, int64_t b)
{
    const bool negative = (a < 0) != (b < 0);
    const uint64_t magnitude_a = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
    const uint64_t magnitude_b = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
    const Wide product = multiply_wide(magnitude_a, magnitude_b);
    const uint64_t magnitude = (product.high << 1) | (product.low >> 63);
    return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

}  // namespace soft_float
