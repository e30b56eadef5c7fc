/*
 * Progress actions tween a progress timer's percentage. startWithTarget caches the target as a
 * timer, and update sets from + (to − from) × t, so 20 to 80 at t = 0.5 gives 50. ProgressTo reads
 * its start from the timer when started; ProgressFromTo fixes both ends and reverses by swapping
 * them.
 */
#include "ZTProgressActions.h"

#include "ZTMacros.h"
#include "ZTProgressTimer.h"

void ZTProgressAction::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    timer_ = dynamic_cast<ZTProgressTimer*>(target);
    ZTAssert(timer_ != nullptr, "Progress actions run on a ZTProgressTimer");
}

void ZTProgressAction::update(float t)
{
    if (target_) timer_->setPercentage(from_ + (to_ - from_) * t);
}

bool ZTProgressTo::initWithDuration(float duration, float percent)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    to_ = percent;
    return true;
}

void ZTProgressTo::startWithTarget(ZTNode* target)
{
    ZTProgressAction::startWithTarget(target);
    from_ = timer_->percentage();
    // A full timer runs again from empty.
    if (from_ == 100) from_ = 0;
}

bool ZTProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    from_ = fromPercentage;
    to_ = toPercentage;
    return true;
}

ZTFiniteTimeAction* ZTProgressFromTo::reverse() const { return actionWithDuration(duration_, to_, from_); }
