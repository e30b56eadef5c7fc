/*
 * Maps t in [0,1) to a value between start and end along the chosen curve.
 */
#include "ZAFloatInterpolator.h"

#include <cmath>

bool ZAFloatInterpolator::init(int interpolationType, float startVal, float endVal)
{
    interpolationType_ = interpolationType;
    start_ = startVal;
    end_ = endVal;
    return true;
}

float ZAFloatInterpolator::interpolate(float t) const
{
    // Written as !(t < 1) so that a NaN t also yields the end value.
    if (!(t < 1.0f)) return end_;
    const float range = end_ - start_;
    switch (interpolationType_) {
    case kZAInterpolationLinear:
        return start_ + range * t;
    case kZAInterpolationSCurve: {
        const double td = t;
        return start_ + range * static_cast<float>(td * td * (3.0 - 2.0 * td));
    }
    case kZAInterpolationExponential:
        if (end_ > start_) {
            if (t == 0.0f) return start_;
            // Rising exponential: t = 0.5 gives 2^-5 − 0.001 = 0.03025 of the range.
            return start_ + range * (std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f);
        }
        return start_ + range * (1.0f - std::pow(2.0f, -10.0f * t));
    default:
        return 0.0f;
    }
}
