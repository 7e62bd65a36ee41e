#include <cmath>

#include "effects/wave_formula.h"
#include "platform/wave_maths.h"

namespace {

struct CLibraryMaths {
    static double sine(double x) { return std::sin(x); }
    static double cosine(double x) { return std::cos(x); }
    static double ceiling(double x) { return std::ceil(x); }
};

}  // namespace

WaveEntries wave_entries(uint16_t i)
{
    using Formula = WaveFormula<CLibraryMaths>;
    return {Formula::sine_entry(i), Formula::cosine_entry(i)};
}
