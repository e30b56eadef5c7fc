/*
 * Amplitude wrappers time an inner interval action and change its amplitude rate over the
 * wrapper's normalised time. Each update first computes an amplitude from t and rate_, hands it to
 * the inner action, then updates the inner action at the same t. The subclasses differ only in the
 * curve they use for that amplitude.
 */
#include "ZTAmplitudeActions.h"

#include <cmath>

#include "ZTMacros.h"
#include "ZTSignedPow.h"

bool ZTAmplitudeAction::initWithAction(ZTIntervalAction* action, float duration)
{
    ZTAssert(action, "Amplitude: the action must be non-nil");
    if (!initWithDuration(duration)) return false;
    rate_ = 1.0f;
    other_ = Ref(action, kZTRetain);
    return true;
}

bool ZTAmplitudeAction::initCopy(ZTAmplitudeAction& fresh) const
{
    // rate_ is copied after initWithAction, because that call resets it to 1.
    if (!fresh.initWithAction(ztCopy(other_.get()).get(), duration_)) return false;
    fresh.rate_ = rate_;
    return true;
}

void ZTAmplitudeAction::startWithTarget(ZTNode* target)
{
    // Made by duration alone, a wrapper has nothing to drive.
    ZTAssert(other_, "Amplitude: no action to drive; make the wrapper with an action");
    ZTIntervalAction::startWithTarget(target);
    other_->startWithTarget(target);
}

void ZTAmplitudeAction::update(float t)
{
    // The rate is set before the inner update, so this frame already uses it.
    other_->setAmplitudeRate(amplitudeAt(t));
    other_->update(t);
}

ZTIntervalAction* ZTAmplitudeAction::innerReverse() const
{
    auto* reversed = dynamic_cast<ZTIntervalAction*>(other_->reverse());
    ZTAssert(reversed, "Amplitude: the wrapped action must reverse to an interval action");
    return reversed;
}

float ZTAccelAmplitude::amplitudeAt(float t) const { return ztSignedPow(t, rate_); }

float ZTDeccelAmplitude::amplitudeAt(float t) const { return ztSignedPow(1 - t, rate_); }

float ZTAccelDeccelAmplitude::amplitudeAt(float t) const
{
    float f = t * 2;
    // This folds t into a triangle peaking at 0.5; for example, t = 0.75 gives f = 1.5, which
    // becomes 0.5.
    if (f > 1) f = 1 - (f - 1);
    return ztSignedPow(f, rate_);
}
