// A power for the curves that shape an action's time, defined for any base. An overshooting
// ease outside hands those curves times below 0 (or, turned round, above 1), and a negative
// base has no real power for a fractional exponent.
#pragma once

#include <cmath>

// base^exponent; for a negative base and a fractional exponent, |base|^exponent with the sign
// the exponent's whole part would give it (odd: negative), as the whole powers have it.
inline float ztSignedPow(float base, float exponent)
{
    if (base >= 0 || exponent == std::trunc(exponent)) return std::pow(base, exponent);
    const float sign = std::fmod(std::trunc(exponent), 2.0f) != 0 ? -1.0f : 1.0f;
    return sign * std::pow(-base, exponent);
}
