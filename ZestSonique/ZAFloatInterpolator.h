// A float moving from a start value to an end value along a curve, as t goes from 0 to 1.
#pragma once

#include "ZTObject.h"

enum ZAInterpolationType {
    kZAInterpolationLinear = 0,
    kZAInterpolationSCurve = 1,       // eases in and out
    kZAInterpolationExponential = 2,  // a rising value starts slowly, a falling one fast
};

class ZAFloatInterpolator : public ZTObject {
public:
    [[nodiscard]] bool init(int interpolationType, float startVal, float endVal);

    // The end value for any t not below 1; 0 for an unknown curve.
    float interpolate(float t) const;

    float start() const { return start_; }
    void setStart(float start) { start_ = start; }
    float end() const { return end_; }
    void setEnd(float end) { end_ = end; }
    // Kept for callers that read it; the curves never write it.
    float lastValue() const { return lastValue_; }
    int interpolationType() const { return interpolationType_; }
    void setInterpolationType(int interpolationType) { interpolationType_ = interpolationType; }

private:
    float start_ = 0;
    float end_ = 0;
    float lastValue_ = 0;
    int interpolationType_ = kZAInterpolationLinear;
};
