/*
 * Keeps a touch's current and previous locations, phase, tap count and timestamp: begin starts a
 * gesture with both locations equal, and each moveTo shifts the current location into the previous
 * one. ZTTouchSet holds counted references without duplicates, in insertion order.
 */
#include "view/ZTTouch.h"

#include <algorithm>

CGPoint ZTTouch::locationInView(const EAGLView* view) const
{
    (void)view;  // every touch belongs to the one GL view
    return location_;
}

CGPoint ZTTouch::previousLocationInView(const EAGLView* view) const
{
    (void)view;
    return previous_;
}

void ZTTouch::begin(EAGLView* view, CGPoint location, int tapCount, double timestamp)
{
    view_ = view;
    // Both locations start equal, so the first move's delta is measured from the starting point.
    location_ = previous_ = location;
    phase_ = ZTTouchPhaseBegan;
    tapCount_ = tapCount;
    timestamp_ = timestamp;
}

void ZTTouch::moveTo(CGPoint location, ZTTouchPhase phase, double timestamp)
{
    previous_ = location_;
    location_ = location;
    phase_ = phase;
    timestamp_ = timestamp;
}

std::string ZTTouch::description() const
{
    return ztFormat("<%s = %08X | location = (%g, %g) | phase = %d | tapCount = %d>", className().c_str(),
                    addressTag(), location_.x, location_.y, static_cast<int>(phase_), tapCount_);
}

bool ZTTouchSet::contains(const ZTTouch* touch) const
{
    // Matches by pointer identity, not by location or phase.
    return std::any_of(touches_.begin(), touches_.end(), [touch](const Ref<ZTTouch>& t) { return t.get() == touch; });
}

void ZTTouchSet::add(ZTTouch* touch)
{
    // Null touches and repeats are ignored, so count() stays the number of distinct touches.
    if (touch && !contains(touch)) touches_.emplace_back(touch, kZTRetain);
}

void ZTTouchSet::remove(const ZTTouch* touch)
{
    auto it = std::find_if(touches_.begin(), touches_.end(), [touch](const Ref<ZTTouch>& t) { return t.get() == touch; });
    if (it != touches_.end()) touches_.erase(it);
}

void ZTTouchSet::assign(const ZTTouchSet& other)
{
    if (this != &other) touches_.assign(other.touches_.begin(), other.touches_.end());
}
