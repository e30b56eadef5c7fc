// Wrappers that drive a grid effect's amplitude over their own time: rising, falling, or
// rising then falling. The wrapped action receives the wrapper's time and its amplitude rate;
// an action without an amplitude raises "IntervalAction (Amplitude)" at the first update.
#pragma once

#include "ZTIntervalAction.h"

class ZTAmplitudeAction : public ZTIntervalAction {
public:
    [[nodiscard]] bool initWithAction(ZTIntervalAction* action, float duration);
    // A copy carries a copy of the wrapped action and the rate.
    [[nodiscard]] bool initCopy(ZTAmplitudeAction& fresh) const;

    // Starts the wrapped action on the same node too (and never stops it).
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;

    float rate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }
    ZTIntervalAction* innerAction() const { return other_; }

protected:
    // The amplitude rate at time t.
    virtual float amplitudeAt(float t) const = 0;
    // Autoreleased, as reverses are; asserts that the wrapped action reverses to an interval action.
    ZTIntervalAction* innerReverse() const;

    float rate_ = 1.0f;
    Ref<ZTIntervalAction> other_;
};

// Each wrapper's reverse: the same wrapper around the wrapped action's reverse, default rate.
template <class Derived>
class ZTAmplitudeWrapper : public ZTActionCreator<Derived, ZTAmplitudeAction> {
public:
    ZTFiniteTimeAction* reverse() const override { return Derived::actionWithAction(this->innerReverse(), this->duration_); }
};

// t^rate.
class ZTAccelAmplitude : public ZTAmplitudeWrapper<ZTAccelAmplitude> {
protected:
    float amplitudeAt(float t) const override;
};

// (1 - t)^rate.
class ZTDeccelAmplitude : public ZTAmplitudeWrapper<ZTDeccelAmplitude> {
protected:
    float amplitudeAt(float t) const override;
};

// (2t)^rate up to the middle, then back down symmetrically.
class ZTAccelDeccelAmplitude : public ZTAmplitudeWrapper<ZTAccelDeccelAmplitude> {
protected:
    float amplitudeAt(float t) const override;
};
