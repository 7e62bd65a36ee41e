#pragma once
// IEEE-754 binary64 arithmetic on integer instructions alone, for a processor
// without a maths coprocessor. Every result is the one the hardware gives with
// its default settings: rounded to nearest, ties to even, subnormals kept, an
// overflow rounded to infinity. A NaN operand comes back quieted (the first
// operand's if both are NaNs); an invalid operation (inf - inf, 0 * inf,
// 0 / 0, inf / inf) gives the default NaN, negative with only the quiet bit
// set. Plain C++, so that the host's tests can hold each result against the
// host's own doubles.
#include <stdint.h>

namespace soft_float {

// A binary64 value as its bit pattern: sign, 11 exponent bits, 52 fraction bits.
struct Float64 {
    uint64_t bits;
};

Float64 add(Float64 a, Float64 b);
Float64 subtract(Float64 a, Float64 b);
Float64 multiply(Float64 a, Float64 b);
Float64 divide(Float64 a, Float64 b);

enum class Order { LESS, EQUAL, GREATER, UNORDERED };
// -0 and +0 are equal; a NaN is unordered with everything, itself included.
Order compare(Float64 a, Float64 b);

Float64 from_int32(int32_t value);
Float64 from_uint32(uint32_t value);
// Truncates toward zero; a NaN or a value outside the int32 range gives
// INT32_MIN, as the processor's conversion instructions do.
int32_t to_int32(Float64 value);

// Fixed-point numbers with 63 fraction bits, for polynomials that need no
// rounding at each step: |value| < 1, the value times 2^63 in an int64_t.
int64_t to_fixed_point(Float64 value);            // |value| < 1; truncated
Float64 from_fixed_point(int64_t value);          // rounded to nearest
int64_t multiply_fixed_point(int64_t a, int64_t b);   // truncated toward zero

inline Float64 negate(Float64 value)
{
    return {value.bits ^ 0x8000000000000000ULL};
}

inline Float64 operator+(Float64 a, Float64 b) { return add(a, b); }
inline Float64 operator-(Float64 a, Float64 b) { return subtract(a, b); }
inline Float64 operator*(Float64 a, Float64 b) { return multiply(a, b); }
inline Float64 operator/(Float64 a, Float64 b) { return divide(a, b); }
inline Float64 operator-(Float64 value) { return negate(value); }

// A double constant's bits, taken by the compiler, which rounds the literal.
constexpr Float64 constant(double value)
{
    return {__builtin_bit_cast(uint64_t, value)};
}

}  // namespace soft_float
