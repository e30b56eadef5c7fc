#include "ZAPropertyModifier.h"

#include "ZALog.h"

bool ZAPropertyModifier::init(ZTObject* target, int interpolationType, float startVal, float endVal)
{
    if (!isAllowableTarget(target)) {
        ZALOG("%s cannot modify %s", className().c_str(), target ? target->className().c_str() : "nothing");
        return false;
    }
    target_ = Ref(target, kZTRetain);
    startValue_ = startVal;
    endValue_ = endVal;
    interpolator_ = ztMake<ZAFloatInterpolator>(&ZAFloatInterpolator::init, interpolationType, startVal, endVal);
    stopTargetWhenComplete_ = false;
    return interpolator_ != nullptr;
}

void ZAPropertyModifier::modify(float t)
{
    if (!target_) return;
    if (t < 1.0f) {
        setTargetProperty(interpolator_->interpolate(t));
        return;
    }
    setTargetProperty(endValue_);
    if (stopTargetWhenComplete_) stopTarget();
}

void ZAPropertyModifier::setStartValue(float startValue)
{
    startValue_ = startValue;
    if (interpolator_) interpolator_->setStart(startValue);
}

void ZAPropertyModifier::setEndValue(float endValue)
{
    endValue_ = endValue;
    if (interpolator_) interpolator_->setEnd(endValue);
}

int ZAPropertyModifier::interpolationType() const
{
    return interpolator_ ? interpolator_->interpolationType() : kZAInterpolationLinear;
}

void ZAPropertyModifier::setInterpolationType(int interpolationType)
{
    if (interpolator_) interpolator_->setInterpolationType(interpolationType);
}
