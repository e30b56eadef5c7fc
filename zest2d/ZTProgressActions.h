// Actions that drive a progress timer's percentage; the radial transitions wipe with them.
#pragma once

#include "ZTIntervalAction.h"

class ZTProgressTimer;

// The shared part: the target must be a progress timer, set to from + (to − from) × t.
class ZTProgressAction : public ZTIntervalAction {
public:
    // Asserts when the target is not a progress timer.
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;

    float from() const { return from_; }
    float to() const { return to_; }

protected:
    float to_ = 0;
    float from_ = 0;
    ZTProgressTimer* timer_ = nullptr;  // the target, not counted
};

// From the timer's percentage when started to a given one; a full timer starts again from 0.
class ZTProgressTo : public ZTActionCreator<ZTProgressTo, ZTProgressAction> {
public:
    [[nodiscard]] bool initWithDuration(float duration, float percent);
    [[nodiscard]] bool initCopy(ZTProgressTo& fresh) const { return fresh.initWithDuration(duration_, to_); }
    void startWithTarget(ZTNode* target) override;
};

class ZTProgressFromTo : public ZTActionCreator<ZTProgressFromTo, ZTProgressAction> {
public:
    [[nodiscard]] bool initWithDuration(float duration, float fromPercentage, float toPercentage);
    [[nodiscard]] bool initCopy(ZTProgressFromTo& fresh) const { return fresh.initWithDuration(duration_, from_, to_); }
    // From and to exchanged.
    ZTFiniteTimeAction* reverse() const override;
};
