/*
 * The modifier holds its target and a float interpolator, and modify(t) writes the curve's value
 * at t through the subclass's setter. The virtual hooks are only called once init has succeeded.
 */
#include "ZAPropertyModifier.h"

#include "ZALog.h"

bool ZAPropertyModifier::init(ZTObject* target, int interpolationType, float startVal, float endVal)
{
    // isAllowableTarget is virtual: the typed modifiers refuse any object that is not their Target
    // kind, and the base refuses only null.
    if (!isAllowableTarget(target)) {
        ZALOG("%s cannot modify %s", className().c_str(), target ? target->className().c_str() : "nothing");
        return false;
    }
    target_ = Ref(target, kZTRetain);
    interpolator_ = ztMake<ZAFloatInterpolator>(&ZAFloatInterpolator::init, interpolationType, startVal, endVal);
    stopTargetWhenComplete_ = false;
    // A target is kept even when the interpolator could not be made, but then init reports
    // failure.
    return interpolator_ != nullptr;
}

void ZAPropertyModifier::modify(float t)
{
    if (!target_) return;
    // From 1 on the curve gives the end value.
    setTargetProperty(interpolator_->interpolate(t));
    // Written as !(t < 1), so a t of 1 or more, and also a NaN t, counts as complete.
    if (!(t < 1.0f) && stopTargetWhenComplete_) stopTarget();
}

void ZAPropertyModifier::setStartValue(float startValue)
{
    if (interpolator_) interpolator_->setStart(startValue);
}

void ZAPropertyModifier::setEndValue(float endValue)
{
    if (interpolator_) interpolator_->setEnd(endValue);
}

int ZAPropertyModifier::interpolationType() const
{
    // Before init the modifier reports linear.
    return interpolator_ ? interpolator_->interpolationType() : kZAInterpolationLinear;
}

void ZAPropertyModifier::setInterpolationType(int interpolationType)
{
    if (interpolator_) interpolator_->setInterpolationType(interpolationType);
}
