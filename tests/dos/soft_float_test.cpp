// The DOS build's arithmetic on integer instructions gives, bit for bit, what
// the host's SSE2 doubles give: for a table of edge cases taken in every
// pair, for every path of rounding and halfway cases made on purpose, and for
// a seeded random sample.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include <emmintrin.h>
#include <gtest/gtest.h>

#include "dos/soft_float.h"

namespace {

using soft_float::Float64;
using soft_float::Order;

__extension__ typedef __int128 Int128;

constexpr std::uint64_t QUIET_BIT = 1ULL << 51;
constexpr std::uint64_t RANDOM_SEED = 0x5EED'C0BA'17ULL;
constexpr int RANDOM_PAIRS = 200'000;

std::uint64_t bits_of(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

double from_bits(std::uint64_t bits)
{
    return std::bit_cast<double>(bits);
}

Float64 soft(double value)
{
    return {bits_of(value)};
}

const std::vector<double>& edge_values()
{
    static const std::vector<double> values = [] {
        const double base[] = {
            0.0,
            DBL_TRUE_MIN,                 // the smallest subnormal
            3 * DBL_TRUE_MIN,
            from_bits(0x000FFFFFFFFFFFFFULL),   // the largest subnormal
            DBL_MIN,                      // the smallest normal
            0x1.0000000000001p-1022,
            0x1p-1021,
            0x1p-537,                     // products and quotients near the subnormals
            0x1p-53,                      // half a unit of 1
            0x1.8p-53,
            0.1,
            0.5,
            1.0,
            0x1.0000000000001p0,          // 1 + one unit
            0x1.fffffffffffffp-1,         // 1 - half a unit
            1.5,
            3.0,
            6.283185307179586,
            255.0,
            0x1p52,
            0x1p53,
            0x1.0000000000001p53,         // 2^53 + 2: adding 1 ties
            0x1p970,                      // half a unit of the largest
            0x1p1023,
            DBL_MAX,
            INFINITY,
            from_bits(0x7FF8000000000000ULL),   // quiet NaN
            from_bits(0x7FF0000000000001ULL),   // signalling NaN
            from_bits(0x7FF4000000000ABCULL),   // signalling NaN with a payload
        };
        std::vector<double> both_signs;
        for (const double value : base) {
            both_signs.push_back(value);
            both_signs.push_back(-value);
        }
        return both_signs;
    }();
    return values;
}

// For a NaN result the hardware passes on the NaN operand, quieted; of two
// NaN operands it may pass on either, since the compiler may swap the
// operands of an addition or a product. Anything else must match exactly.
testing::AssertionResult same_result(Float64 soft_result, double hard_result, double a, double b)
{
    const std::uint64_t hard_bits = bits_of(hard_result);
    bool matches = soft_result.bits == hard_bits;
    if (std::isnan(a) && std::isnan(b)) {
        matches = soft_result.bits == (bits_of(a) | QUIET_BIT) || soft_result.bits == (bits_of(b) | QUIET_BIT);
    }
    if (matches) {
        return testing::AssertionSuccess();
    }
    char text[160];
    std::snprintf(text, sizeof text, "%a and %a: soft %016llx, hardware %016llx (%a)", a, b,
                  static_cast<unsigned long long>(soft_result.bits),
                  static_cast<unsigned long long>(hard_bits), hard_result);
    return testing::AssertionFailure() << text;
}

struct Operation {
    const char* name;
    Float64 (*soft)(Float64, Float64);
    double (*hard)(double, double);
};

const Operation OPERATIONS[] = {
    {"add", soft_float::add, [](double a, double b) { return a + b; }},
    {"subtract", soft_float::subtract, [](double a, double b) { return a - b; }},
    {"multiply", soft_float::multiply, [](double a, double b) { return a * b; }},
    {"divide", soft_float::divide, [](double a, double b) { return a / b; }},
};

// Stops at the first few mismatches of an operation, so that a broken
// routine reports a handful of cases rather than a flood.
constexpr int MISMATCHES_SHOWN = 5;

void expect_all_match(const Operation& op, const std::vector<std::pair<double, double>>& pairs)
{
    int mismatches = 0;
    for (const auto& [a, b] : pairs) {
        const auto result = same_result(op.soft(soft(a), soft(b)), op.hard(a, b), a, b);
        if (!result) {
            ADD_FAILURE() << op.name << " " << result.message();
            if (++mismatches == MISMATCHES_SHOWN) {
                return;
            }
        }
    }
}

std::vector<std::pair<double, double>> edge_pairs()
{
    std::vector<std::pair<double, double>> pairs;
    for (const double a : edge_values()) {
        for (const double b : edge_values()) {
            pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

// Any bit pattern at all; operands of nearby exponents (where a difference
// cancels); operands whose product or quotient lands among the subnormals.
std::vector<std::pair<double, double>> random_pairs()
{
    std::mt19937_64 random(RANDOM_SEED);
    std::uniform_int_distribution<int> near_exponent(-3, 3);
    std::uniform_int_distribution<int> low_exponent(-560, -500);
    std::uniform_int_distribution<int> high_exponent(500, 560);
    const auto with_exponent = [&](int exponent) {
        const std::uint64_t sign_and_fraction = random() & 0x800FFFFFFFFFFFFFULL;
        return from_bits(sign_and_fraction | static_cast<std::uint64_t>(exponent + 1023) << 52);
    };
    std::vector<std::pair<double, double>> pairs;
    for (int i = 0; i < RANDOM_PAIRS; ++i) {
        pairs.emplace_back(from_bits(random()), from_bits(random()));
        const int exponent = std::uniform_int_distribution<int>(-1000, 1000)(random);
        pairs.emplace_back(with_exponent(exponent), with_exponent(exponent + near_exponent(random)));
        pairs.emplace_back(with_exponent(low_exponent(random)), with_exponent(low_exponent(random)));
        pairs.emplace_back(with_exponent(low_exponent(random)), with_exponent(high_exponent(random)));
    }
    return pairs;
}

// Exact results one half unit from two doubles: a sum with a bit just below
// the last place of the larger operand, and products of two odd 27-bit
// integers that need 54 bits, scaled so that some of them are subnormal.
std::vector<std::pair<double, double>> halfway_pairs()
{
    std::mt19937_64 random(RANDOM_SEED + 1);
    std::uniform_int_distribution<std::uint64_t> odd_27_bits(1ULL << 26, (1ULL << 27) - 1);
    std::uniform_int_distribution<int> scale(-1100, 1000);
    std::uniform_int_distribution<int> sum_scale(-1070, 1000);
    std::vector<std::pair<double, double>> pairs;
    for (int i = 0; i < RANDOM_PAIRS / 4; ++i) {
        const int exponent = scale(random);
        const double a = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, sum_scale(random));
        const double half_units = static_cast<double>(2 * (random() % 4) + 1);
        pairs.emplace_back(a, std::ldexp(half_units, std::ilogb(a) - 53));
        pairs.emplace_back(a, -std::ldexp(half_units, std::ilogb(a) - 53));
        const double m = static_cast<double>(odd_27_bits(random) | 1);
        const double n = static_cast<double>(odd_27_bits(random) | 1);
        pairs.emplace_back(std::ldexp(m, exponent / 2), std::ldexp(n, exponent - exponent / 2 - 54));
    }
    return pairs;
}

// Significands (53 bits, the leading one included) whose low bits put a sum,
// a difference or a scaled value on each side of a rounding decision once
// they are shifted: the last place set or clear, a half unit, ones below it.
constexpr std::uint64_t DIRECTED_SIGNIFICANDS[] = {
    1ULL << 52,                      // 1
    (1ULL << 52) | 1,                // 1 + one unit
    (1ULL << 52) | 3,
    (1ULL << 52) | 0x200,            // a half unit of the working bits, in the last ten
    (1ULL << 52) | 0x3FF,
    (1ULL << 52) | 0x201,
    (1ULL << 53) - 1,                // every bit set: a carry out of rounding
    (1ULL << 53) - 2,
    3ULL << 51,                      // 1.5
    (3ULL << 51) - 1,
    (3ULL << 51) | 1,
    0x15555555555555ULL,             // alternating bits
    0x1AAAAAAAAAAAAAULL,
};

double with_significand(std::uint64_t significand, int exponent)
{
    return std::ldexp(static_cast<double>(significand), exponent - 52);
}

// The paths of rounding, each made on purpose, in the way test suites of
// binary floating point are written:
// - a sum of every pair of directed significands at every alignment from 0
//   to past the working bits (66), of either sign: a carry into the next
//   binade, a borrow from it, the sticky bit of the bits shifted out;
//   in the middle binade, the top one (a carry to infinity) and the bottom
//   ones (differences that become subnormal);
// - cancellations of every size: one bit of the fraction flipped, at equal
//   exponents and one apart, down into the subnormals;
// - products and quotients scaled into the subnormals by every count from
//   0 to 56, each directed significand giving a tie, a sticky bit or none.
std::vector<std::pair<double, double>> rounding_path_pairs()
{
    constexpr int LAST_ALIGNMENT = 66;
    std::vector<std::pair<double, double>> pairs;
    for (const int exponent : {0, 1023, -1022, -1021, -1000}) {
        for (const std::uint64_t a : DIRECTED_SIGNIFICANDS) {
            for (const std::uint64_t b : DIRECTED_SIGNIFICANDS) {
                for (int alignment = 0; alignment <= LAST_ALIGNMENT; ++alignment) {
                    const double larger = with_significand(a, exponent);
                    const double smaller = with_significand(b, exponent - alignment);
                    pairs.emplace_back(larger, smaller);
                    pairs.emplace_back(larger, -smaller);
                    pairs.emplace_back(-smaller, larger);
                }
            }
        }
    }
    for (const int exponent : {0, -1021, -1020, -1000}) {
        for (const std::uint64_t a : DIRECTED_SIGNIFICANDS) {
            const double value = with_significand(a, exponent);
            for (int bit = 0; bit < 52; ++bit) {
                const double flipped = from_bits(bits_of(value) ^ (1ULL << bit));
                pairs.emplace_back(value, -flipped);
                pairs.emplace_back(value, -flipped / 2);
                pairs.emplace_back(flipped / 2, -value);
            }
        }
    }
    for (int count = 0; count <= 56; ++count) {
        for (const std::uint64_t a : DIRECTED_SIGNIFICANDS) {
            const double value = with_significand(a, 0);
            pairs.emplace_back(value, std::ldexp(1.0, -1022 - count));
            pairs.emplace_back(with_significand(a, -22 - count), 0x1p-1000);
            pairs.emplace_back(with_significand(a, -count), 0x1p1022);
            pairs.emplace_back(with_significand(a, 1), with_significand(DIRECTED_SIGNIFICANDS[6], 1023 - count));
        }
    }
    return pairs;
}

TEST(SoftFloat, ArithmeticMatchesTheHardwareOnEveryRoundingPath)
{
    const auto pairs = rounding_path_pairs();
    for (const Operation& op : OPERATIONS) {
        expect_all_match(op, pairs);
    }
}

TEST(SoftFloat, ArithmeticMatchesTheHardwareOnEveryPairOfEdgeCases)
{
    const auto pairs = edge_pairs();
    for (const Operation& op : OPERATIONS) {
        expect_all_match(op, pairs);
    }
}

TEST(SoftFloat, ArithmeticMatchesTheHardwareOnHalfwayCases)
{
    const auto pairs = halfway_pairs();
    for (const Operation& op : OPERATIONS) {
        expect_all_match(op, pairs);
    }
}

TEST(SoftFloat, ArithmeticMatchesTheHardwareOnARandomSample)
{
    const auto pairs = random_pairs();
    for (const Operation& op : OPERATIONS) {
        expect_all_match(op, pairs);
    }
}

Order hard_order(double a, double b)
{
    if (a < b) {
        return Order::LESS;
    }
    if (a > b) {
        return Order::GREATER;
    }
    return a == b ? Order::EQUAL : Order::UNORDERED;
}

TEST(SoftFloat, ComparisonMatchesTheHardware)
{
    auto pairs = edge_pairs();
    const auto sample = random_pairs();
    pairs.insert(pairs.end(), sample.begin(), sample.begin() + RANDOM_PAIRS / 10);
    for (const auto& [a, b] : pairs) {
        ASSERT_EQ(soft_float::compare(soft(a), soft(b)), hard_order(a, b)) << a << " vs " << b;
    }
}

// The conversion toward zero that the compiler uses, with the hardware's
// answer (INT32_MIN) for NaNs and values outside the range.
std::int32_t hard_to_int32(double value)
{
    return _mm_cvttsd_si32(_mm_set_sd(value));
}

TEST(SoftFloat, ConversionsMatchTheHardware)
{
    std::vector<double> values = edge_values();
    for (const double value : {0.5, 0.9999999999999999, 1.999, 127.99999999999997, -63.99999999999997,
                               2147483647.0, 2147483647.9, 2147483648.0, -2147483648.0,
                               -2147483648.9, -2147483649.0, 4294967296.0}) {
        values.push_back(value);
        values.push_back(-value);
    }
    std::mt19937_64 random(RANDOM_SEED + 2);
    std::uniform_real_distribution<double> around_the_range(-3e9, 3e9);
    for (int i = 0; i < RANDOM_PAIRS / 10; ++i) {
        values.push_back(around_the_range(random));
        values.push_back(from_bits(random()));
    }
    for (const double value : values) {
        ASSERT_EQ(soft_float::to_int32(soft(value)), hard_to_int32(value)) << value;
    }

    std::vector<std::int32_t> integers = {0, 1, -1, 255, INT32_MAX, INT32_MIN, INT32_MIN + 1, 1 << 30};
    for (int i = 0; i < RANDOM_PAIRS / 10; ++i) {
        integers.push_back(static_cast<std::int32_t>(random()));
    }
    for (const std::int32_t integer : integers) {
        ASSERT_EQ(soft_float::from_int32(integer).bits, bits_of(static_cast<double>(integer))) << integer;
    }
}

// The fixed-point numbers (63 fraction bits) against exact scalings by 2^63
// and a 128-bit product; INT64_MIN, -1 itself, lies outside |value| < 1.
TEST(SoftFloat, FixedPointMatchesExactScaling)
{
    std::mt19937_64 random(RANDOM_SEED + 3);
    std::vector<std::int64_t> integers = {0, 1, -1, 2, 3, (1LL << 53) + 1, (1LL << 54) + 2, (1LL << 54) + 6,
                                          INT64_MAX, -INT64_MAX, INT64_MAX / 3};
    for (int i = 0; i < RANDOM_PAIRS / 10; ++i) {
        const std::int64_t value = static_cast<std::int64_t>(random());
        integers.push_back(value == INT64_MIN ? 0 : value);
        integers.push_back(value >> (random() % 64));
    }
    for (const std::int64_t value : integers) {
        ASSERT_EQ(soft_float::from_fixed_point(value).bits, bits_of(std::ldexp(static_cast<double>(value), -63)))
            << value;
    }
    for (std::size_t i = 0; i + 1 < integers.size(); ++i) {
        const std::int64_t a = integers[i];
        const std::int64_t b = integers[i + 1];
        const auto exact = static_cast<std::int64_t>((static_cast<Int128>(a) * b) / (static_cast<Int128>(1) << 63));
        ASSERT_EQ(soft_float::multiply_fixed_point(a, b), exact) << a << " * " << b;
    }

    std::vector<double> fractions = {0.0, -0.0, 0.5, -0.5, 0x1.fffffffffffffp-1, -0x1.fffffffffffffp-1,
                                     0x1p-63, 0x1.8p-63, 0x1p-64, DBL_MIN, DBL_TRUE_MIN, 0.1, -0.61685};
    std::uniform_real_distribution<double> fraction(-1.0, 1.0);
    for (int i = 0; i < RANDOM_PAIRS / 10; ++i) {
        fractions.push_back(std::ldexp(fraction(random), -static_cast<int>(random() % 70)));
    }
    for (const double value : fractions) {
        ASSERT_EQ(soft_float::to_fixed_point(soft(value)), static_cast<std::int64_t>(std::ldexp(value, 63))) << value;
    }
}

}  // namespace
