// The probe's answer forced to "none", for a build that takes the integer
// path on a machine that has a coprocessor (DOSBox always emulates one).
#include "dos/coprocessor.h"

bool x87_in_use;

extern "C" void detect_coprocessor()
{
    x87_in_use = false;
}
