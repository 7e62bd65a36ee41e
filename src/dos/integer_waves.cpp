// The fixed-point evaluation and its error bound. Every product of two values
// is formed in 64 bits and shifted back by 30 bits, which floors it: each
// such step is off by less than one unit (2^-30).
//
// Reduction, exact in the quadrant: i * 2 pi / 255 = q * pi / 2 + m * pi / 510
// with q = round(4i / 255) and m = 4i - 255q, |m| <= 127, so the remainder
// r = m * pi / 510 has |r| <= 0.7823 and r^2 = z <= 0.612. r comes from the
// constant pi / 510 in units of 2^-38: off by at most 127 * 0.5 * 2^-8 +
// 0.5 = 0.75 units; z, off by at most 2 * 0.7823 * 0.75 + 1 < 2.2 units.
//
// Polynomials: the Taylor series of sin r / r to z^4 and of cos r to z^5,
// cut off after 1.8 and 0.2 units; each coefficient rounded, 0.5 units. In
// Horner's scheme step k has error e_k <= 0.5 + 1 + z * e_(k+1) + 2.2 * |p_(k+1)|:
// the sine's factor ends within 3.3 units and the sine, r times it, within
// 1 + 0.7823 * 3.3 + 0.75 + 1.8 < 6.2 units; the cosine within 4.3 + 0.2.
//
// The double that the table's definition computes for x lies within
// 1.1e-15 of i * 2 pi / 255 (TWO_PI is 2.45e-16 short of 2 pi, the product
// and the quotient each round by half a unit), and a double sine rounds
// within one unit in the last place, about 1.1e-16: together about 0.000001
// units of 2^-30. ERROR_BOUND (8) holds all of it.
#include "dos/integer_waves.h"

#include "dos/soft_wave_maths.h"
#include "effects/wave_formula.h"

namespace integer_waves {
namespace {

constexpr int32_t ONE = int32_t{1} << FRACTION_BITS;
// pi / 510 in units of 2^-38, rounded to nearest.
constexpr int64_t PI_OVER_510 = 1693243947;
constexpr int PI_OVER_510_EXTRA_BITS = 8;
// 128 v in units of 2^-23 is v in units of 2^-30.
constexpr int CEILING_SHIFT = FRACTION_BITS - 7;
constexpr uint16_t QUARTER_TURNS = 4;
constexpr uint16_t TABLE_PERIOD = 255;

// 1 / denominator in units of 2^-30, rounded to nearest.
constexpr int32_t reciprocal(int32_t denominator)
{
    return static_cast<int32_t>(((int64_t{1} << (FRACTION_BITS + 1)) / denominator + 1) / 2);
}

// 1 - z/3! + z^2/5! - z^3/7! + z^4/9!, times r: sin r.
constexpr int32_t SINE_COEFFICIENTS[] = {-reciprocal(6), reciprocal(120), -reciprocal(5040),
                                         reciprocal(362880)};
// 1 - z/2! + z^2/4! - z^3/6! + z^4/8! - z^5/10!: cos r.
constexpr int32_t COSINE_COEFFICIENTS[] = {-reciprocal(2), reciprocal(24), -reciprocal(720),
                                           reciprocal(40320), -reciprocal(3628800)};

int32_t multiply(int32_t a, int32_t b)
{
    return static_cast<int32_t>((int64_t{a} * b) >> FRACTION_BITS);
}

// 1 + c[0] z + c[1] z^2 + ... in Horner's scheme.
template <unsigned count>
int32_t series(const int32_t (&coefficients)[count], int32_t z)
{
    int32_t sum = coefficients[count - 1];
    for (unsigned k = count - 1; k-- > 0;) {
        sum = coefficients[k] + multiply(z, sum);
    }
    return ONE + multiply(z, sum);
}

// The ceiling of 128 v for v in units of 2^-30: the shift floors, so the
// ceiling is the negated floor of the negation.
int32_t ceiling_of_128_times(int32_t wave)
{
    return -((-wave) >> CEILING_SHIFT);
}

}  // namespace

FixedPointWaves fixed_point_sine_cosine(uint16_t i)
{
    const auto quarter_turn_steps = static_cast<int32_t>(QUARTER_TURNS * i);
    const int32_t quadrant = (quarter_turn_steps + TABLE_PERIOD / 2) / TABLE_PERIOD;
    const int32_t steps = quarter_turn_steps - quadrant * TABLE_PERIOD;
    const auto r = static_cast<int32_t>(
        (steps * PI_OVER_510 + (int64_t{1} << (PI_OVER_510_EXTRA_BITS - 1))) >> PI_OVER_510_EXTRA_BITS);
    const int32_t z = multiply(r, r);
    const int32_t sine = multiply(r, series(SINE_COEFFICIENTS, z));
    const int32_t cosine = series(COSINE_COEFFICIENTS, z);
    switch (quadrant % QUARTER_TURNS) {
    case 0: return {sine, cosine};
    case 1: return {cosine, -sine};
    case 2: return {-sine, -cosine};
    default: return {-cosine, sine};
    }
}

SettledEntry settled_entry(int32_t wave)
{
    const int32_t low = ceiling_of_128_times(wave - ERROR_BOUND);
    return {low == ceiling_of_128_times(wave + ERROR_BOUND), static_cast<uint8_t>(low + 128)};
}

WaveEntries integer_wave_entries(uint16_t i)
{
    using SoftFormula = WaveFormula<SoftWaveMaths>;
    const FixedPointWaves waves = fixed_point_sine_cosine(i);
    const SettledEntry sine = settled_entry(waves.sine);
    const SettledEntry cosine = settled_entry(waves.cosine);
    return {sine.settled ? sine.entry : SoftFormula::sine_entry(i),
            cosine.settled ? cosine.entry : SoftFormula::cosine_entry(i)};
}

}  // namespace integer_waves
