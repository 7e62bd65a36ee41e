// The DOS build's sine and cosine are within one unit in the last place of
// the host's C library, its ceiling is the host's bit for bit, and with them
// the wave tables come out as the host builds them.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "dos/soft_float_functions.h"
#include "effects/plasma.h"

namespace {

using soft_float::Float64;

constexpr std::uint64_t RANDOM_SEED = 0x7AB1E5ULL;
constexpr int RANDOM_ARGUMENTS = 100'000;
constexpr std::uint64_t SIGN_BIT = 1ULL << 63;

double hard(Float64 value)
{
    return std::bit_cast<double>(value.bits);
}

Float64 soft(double value)
{
    return {std::bit_cast<std::uint64_t>(value)};
}

// Doubles in order as integers: neighbours differ by one, and -0 meets +0.
std::int64_t ordinal(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto magnitude = static_cast<std::int64_t>(bits & ~SIGN_BIT);
    return (bits & SIGN_BIT) != 0 ? -magnitude : magnitude;
}

std::int64_t units_apart(double a, double b)
{
    const std::int64_t difference = ordinal(a) - ordinal(b);
    return difference < 0 ? -difference : difference;
}

// The arguments the table build takes, as the build computes them.
std::vector<double> table_arguments()
{
    std::vector<double> arguments;
    for (int i = 0; i < WAVE_TABLE_SIZE; ++i) {
        arguments.push_back((i * TWO_PI) / 255.0);
    }
    return arguments;
}

// Uniform over [0, 2 pi] and over the whole range served, plus the doubles
// around multiples of pi/2, where the reduction cancels the most.
std::vector<double> sampled_arguments()
{
    std::mt19937_64 random(RANDOM_SEED);
    std::uniform_real_distribution<double> turn(0.0, TWO_PI);
    std::uniform_real_distribution<double> whole_range(-1024.0, 1024.0);
    std::vector<double> arguments;
    for (int i = 0; i < RANDOM_ARGUMENTS; ++i) {
        arguments.push_back(turn(random));
        arguments.push_back(whole_range(random));
    }
    for (int k = -650; k <= 650; ++k) {
        double x = k * (M_PI / 2);
        for (int step = 0; step < 4; ++step) {
            arguments.push_back(x);
            arguments.push_back(std::nextafter(x, -INFINITY));
            x = std::nextafter(x, INFINITY);
        }
    }
    return arguments;
}

void expect_within_one_unit(const std::vector<double>& arguments)
{
    int failures = 0;
    for (const double x : arguments) {
        const double soft_sine = hard(soft_float::sine(soft(x)));
        const double soft_cosine = hard(soft_float::cosine(soft(x)));
        const bool close = units_apart(soft_sine, std::sin(x)) <= 1 && units_apart(soft_cosine, std::cos(x)) <= 1;
        if (!close) {
            char text[200];
            std::snprintf(text, sizeof text, "x = %a: sine %a (host %a), cosine %a (host %a)", x,
                          soft_sine, std::sin(x), soft_cosine, std::cos(x));
            ADD_FAILURE() << text;
            if (++failures == 5) {
                return;
            }
        }
    }
}

TEST(SoftFloatFunctions, SineAndCosineAreWithinOneUnitOverTheTableArguments)
{
    expect_within_one_unit(table_arguments());
}

TEST(SoftFloatFunctions, SineAndCosineAreWithinOneUnitOverARandomSample)
{
    expect_within_one_unit(sampled_arguments());
}

// Against sinl and cosl, whose 64-bit results stand in for the exact values:
// the kernels keep the reduced argument's low word and the rounding error of
// 1 - x^2/2, without which the error reaches one and a half units.
TEST(SoftFloatFunctions, SineAndCosineStayWithinNineTenthsOfAUnitOfTheExactValue)
{
    constexpr double ERROR_BOUND = 0.9;
    double worst = 0.0;
    double worst_x = 0.0;
    for (const double x : sampled_arguments()) {
        const double results[] = {hard(soft_float::sine(soft(x))), hard(soft_float::cosine(soft(x)))};
        const long double exact[] = {sinl(x), cosl(x)};
        for (int i = 0; i < 2; ++i) {
            const double unit = std::nextafter(std::fabs(results[i]), HUGE_VAL) - std::fabs(results[i]);
            const auto error = static_cast<double>(fabsl(results[i] - exact[i]) / unit);
            if (error > worst) {
                worst = error;
                worst_x = x;
            }
        }
    }
    std::printf("largest error: %.3f units, at x = %a\n", worst, worst_x);
    EXPECT_LT(worst, ERROR_BOUND) << "at x = " << worst_x;
}

TEST(SoftFloatFunctions, SineAndCosineOfSpecialArguments)
{
    struct Case {
        double x;
        double sine;
        double cosine;
    };
    const Case exact[] = {
        {0.0, 0.0, 1.0},
        {-0.0, -0.0, 1.0},
        {DBL_TRUE_MIN, DBL_TRUE_MIN, 1.0},
        {-0x1p-30, -0x1p-30, 1.0},
    };
    for (const Case& c : exact) {
        EXPECT_EQ(soft_float::sine(soft(c.x)).bits, soft(c.sine).bits) << c.x;
        EXPECT_EQ(soft_float::cosine(soft(c.x)).bits, soft(c.cosine).bits) << c.x;
    }
    for (const double x : {HUGE_VAL, -HUGE_VAL, std::nan(""), 1024.0000000000002, -2000.0, 1e300}) {
        EXPECT_TRUE(std::isnan(hard(soft_float::sine(soft(x))))) << x;
        EXPECT_TRUE(std::isnan(hard(soft_float::cosine(soft(x))))) << x;
    }
    EXPECT_EQ(units_apart(hard(soft_float::sine(soft(1024.0))), std::sin(1024.0)), 0);
}

TEST(SoftFloatFunctions, CeilingMatchesTheHost)
{
    std::vector<double> values = {0.0, -0.0, DBL_TRUE_MIN, -DBL_TRUE_MIN, 0.5, -0.5, 0.9999999999999999,
                                  1.0, -1.0, 1.5, -1.5, 2.5, 127.99999999999997, -63.99999999999997,
                                  -64.0, 0x1.fffffffffffffp51, -0x1.fffffffffffffp51, 0x1p52 + 1, 0x1p53,
                                  DBL_MAX, -DBL_MAX, INFINITY, -INFINITY};
    std::mt19937_64 random(RANDOM_SEED + 1);
    std::uniform_real_distribution<double> table_range(-130.0, 130.0);
    for (int i = 0; i < RANDOM_ARGUMENTS; ++i) {
        values.push_back(table_range(random));
        values.push_back(std::bit_cast<double>(random()));
    }
    for (const double value : values) {
        const double expected = std::ceil(value);
        if (std::isnan(value)) {
            ASSERT_TRUE(std::isnan(hard(soft_float::ceiling(soft(value)))));
        } else {
            ASSERT_EQ(soft_float::ceiling(soft(value)).bits, soft(expected).bits) << value;
        }
    }
}

// The table build's own formula, on soft_float's arithmetic alone, against
// the host's build_wave_tables.
TEST(SoftFloatFunctions, WaveTablesEqualTheHostsEntryForEntry)
{
    build_wave_tables();
    const auto entry = [](Float64 wave) {
        const Float64 scaled = soft_float::ceiling(wave * soft_float::constant(128.0));
        return static_cast<std::uint8_t>(soft_float::to_int32(scaled) + 128);
    };
    for (int i = 0; i < WAVE_TABLE_SIZE; ++i) {
        const Float64 x = (soft_float::from_int32(i) * soft_float::constant(TWO_PI)) / soft_float::constant(255.0);
        EXPECT_EQ(entry(soft_float::sine(x)), sine_table[i]) << "sine entry " << i;
        EXPECT_EQ(entry(soft_float::cosine(x)), cosine_table[i]) << "cosine entry " << i;
    }
}

}  // namespace
