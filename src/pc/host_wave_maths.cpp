#include <cmath>

#include "platform/wave_maths.h"

double sine(double x)
{
    return std::sin(x);
}

double cosine(double x)
{
    return std::cos(x);
}

double ceiling(double x)
{
    return std::ceil(x);
}
