#pragma once
// Sine, cosine and ceiling of binary64 values, computed with soft_float's
// arithmetic alone. The ceiling is exact. Sine and cosine are within one unit
// in the last place for |x| up to SINE_COSINE_LIMIT; past it, and for an
// infinity, they give the default NaN, as the hardware does for an invalid
// operation. A NaN comes back quieted.
#include "dos/soft_float.h"

namespace soft_float {

// 1024: the three-part reduction by pi/2 (soft_float_functions.cpp) keeps
// enough bits for it up to there.
inline constexpr Float64 SINE_COSINE_LIMIT = constant(1024.0);

Float64 sine(Float64 x);
Float64 cosine(Float64 x);
Float64 ceiling(Float64 x);

}  // namespace soft_float
