// The DOS build's two ways to the wave tables, compiled for the host and held
// against a plain reference in the host's doubles, entry for entry: integer
// arithmetic with its soft binary64 fallback, and the x87.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "dos/integer_waves.h"
#include "dos/x87_waves.h"

namespace {

constexpr std::uint16_t ENTRIES = 256;

double argument(int i)
{
    return (i * 6.283185307179586) / 255.0;
}

std::uint8_t reference_entry(double wave)
{
    return static_cast<std::uint8_t>(static_cast<int>(std::ceil(wave * 128.0)) + 128);
}

// 'S' or 'C' and the index of every entry of the two tables.
using EntryName = std::pair<char, std::uint16_t>;

TEST(IntegerWaves, FixedPointLiesWithinItsBoundOfTheDoubles)
{
    long double largest = 0;
    for (std::uint16_t i = 0; i < ENTRIES; ++i) {
        const long double x = argument(i);
        const integer_waves::FixedPointWaves waves = integer_waves::fixed_point_sine_cosine(i);
        const long double unit = std::ldexp(1.0L, -integer_waves::FRACTION_BITS);
        const long double sine_error = std::fabs(waves.sine * unit - std::sin(x)) / unit;
        const long double cosine_error = std::fabs(waves.cosine * unit - std::cos(x)) / unit;
        EXPECT_LE(sine_error, integer_waves::ERROR_BOUND) << "sine entry " << i;
        EXPECT_LE(cosine_error, integer_waves::ERROR_BOUND) << "cosine entry " << i;
        largest = std::max({largest, sine_error, cosine_error});
    }
    std::printf("fixed point: largest error %.2Lf units of 2^-30, bound %d\n", largest,
                integer_waves::ERROR_BOUND);
}

TEST(IntegerWaves, EqualTheDoublesEntryForEntry)
{
    for (std::uint16_t i = 0; i < ENTRIES; ++i) {
        const WaveEntries entries = integer_waves::integer_wave_entries(i);
        EXPECT_EQ(entries.sine, reference_entry(std::sin(argument(i)))) << "sine entry " << i;
        EXPECT_EQ(entries.cosine, reference_entry(std::cos(argument(i)))) << "cosine entry " << i;
    }
}

// The knife edges: 128 cos x lies 2.5e-14 above and 5.1e-14 below -64.
TEST(IntegerWaves, KeepTheKnifeEdgeCosineEntries)
{
    EXPECT_EQ(integer_waves::integer_wave_entries(85).cosine, 65);
    EXPECT_EQ(integer_waves::integer_wave_entries(170).cosine, 64);
}

// The fixed point settles every entry whose 128 sin x or 128 cos x lies
// more than a thousandth from an integer (all lie at least 0.0024 away but
// the six below), and leaves to soft binary64 only those six: 0 and 1 at
// entries 0 and 255, -64 at cosine entries 85 and 170.
TEST(IntegerWaves, FallBackOnlyWhereAnIntegerIsNear)
{
    const std::set<EntryName> near_an_integer = {{'S', 0}, {'S', 255}, {'C', 0},
                                                 {'C', 85}, {'C', 170}, {'C', 255}};
    std::set<EntryName> unsettled;
    std::set<EntryName> reference_near;
    for (std::uint16_t i = 0; i < ENTRIES; ++i) {
        const integer_waves::FixedPointWaves waves = integer_waves::fixed_point_sine_cosine(i);
        for (const auto& [table, wave, value] :
             {std::tuple{'S', waves.sine, std::sin(argument(i))},
              std::tuple{'C', waves.cosine, std::cos(argument(i))}}) {
            if (!integer_waves::settled_entry(wave).settled) {
                unsettled.insert({table, i});
            }
            if (std::fabs(128 * value - std::round(128 * value)) < 1e-3) {
                reference_near.insert({table, i});
            }
        }
    }
    EXPECT_EQ(reference_near, near_an_integer);
    EXPECT_EQ(unsettled, near_an_integer);
}

// The same tables whether the x87 rounds each step to double or keeps 64
// bits: with extended precision the knife-edge arguments move by about
// 1.5e-16 and 3e-16, which leaves 128 cos x at -64 + 9.0e-15 and
// -64 - 1.8e-14, on the same sides of -64.
TEST(X87Waves, EqualTheDoublesEntryForEntryAtEitherPrecision)
{
    for (const std::uint16_t control_word : {X87_DOUBLE_PRECISION, X87_EXTENDED_PRECISION}) {
        for (std::uint16_t i = 0; i < ENTRIES; ++i) {
            const WaveEntries entries = x87_wave_entries(i, control_word);
            EXPECT_EQ(entries.sine, reference_entry(std::sin(argument(i))))
                << "sine entry " << i << ", control word " << std::hex << control_word;
            EXPECT_EQ(entries.cosine, reference_entry(std::cos(argument(i))))
                << "cosine entry " << i << ", control word " << std::hex << control_word;
        }
    }
}

}  // namespace
