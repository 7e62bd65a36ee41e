// The x87 where the start-up probe found one; integer arithmetic, exact with
// its soft binary64 fallback, where it did not.
#include "dos/coprocessor.h"
#include "dos/integer_waves.h"
#include "dos/x87_waves.h"
#include "platform/wave_maths.h"

WaveEntries wave_entries(uint16_t i)
{
    return x87_in_use ? x87_wave_entries(i, X87_DOUBLE_PRECISION) : integer_waves::integer_wave_entries(i);
}
