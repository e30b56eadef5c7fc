/*
 * Wrappers that drive an inner interval action, plus a camera-like follower. Repeat-forever and
 * speed each own a retained inner action, start it together with themselves and pass their steps
 * down to it. Follow instead reads another node's position each step and moves its own target.
 * Reverses and copies build new wrappers around a reversed or copied inner action.
 */
#include "ZTActionWrappers.h"

#include <algorithm>

#include "ZTDirector.h"
#include "ZTMacros.h"
#include "ZTNode.h"

namespace {
// The reverse of an interval action wrapped again: reverses of interval actions are interval
// actions.
ZTIntervalAction* intervalReverse(const ZTIntervalAction* action)
{
    // The base reverse gives none, and a non-interval reverse fails the cast; either way the
    // result is null and the assertion fires.
    auto* reversed = dynamic_cast<ZTIntervalAction*>(action->reverse());
    ZTAssert(reversed, "The reverse of an interval action must be an interval action");
    return reversed;
}

ZTIntervalAction* asInterval(ZTFiniteTimeAction* action)
{
    auto* interval = dynamic_cast<ZTIntervalAction*>(action);
    ZTAssert(interval, "Argument action must be an interval action");
    return interval;
}
}  // namespace

// ---- repeat forever ----

bool ZTRepeatForever::initWithAction(ZTFiniteTimeAction* action)
{
    if (!init()) return false;
    // The wrapper keeps its own count on the inner action, so an autoreleased argument may be
    // drained afterwards.
    other_ = Ref(asInterval(action), kZTRetain);
    return true;
}

// The copy wraps a fresh copy of the inner action, so the two wrappers never share running state.
bool ZTRepeatForever::initCopy(ZTRepeatForever& fresh) const { return fresh.initWithAction(ztCopy(other_.get()).get()); }

void ZTRepeatForever::startWithTarget(ZTNode* target)
{
    ZTAction::startWithTarget(target);
    other_->startWithTarget(target);
}

void ZTRepeatForever::step(float dt)
{
    // Stepping before a start, or after the target was cleared, does nothing.
    if (!target_) return;
    other_->step(dt);
    if (other_->isDone()) {
        // For example, a 1 s action overshot by 0.4 s starts again from zero, and the 0.4 s is
        // lost.
        other_->startWithTarget(target_);
        // The priming step of the new cycle: update(0), its dt dropped.
        other_->step(0);
    }
}

ZTRepeatForever* ZTRepeatForever::reverse() const { return actionWithAction(intervalReverse(other_)); }

// ---- speed ----

bool ZTSpeed::initWithAction(ZTFiniteTimeAction* action, float speed)
{
    if (!init()) return false;
    other_ = Ref(asInterval(action), kZTRetain);
    speed_ = speed;
    return true;
}

bool ZTSpeed::initCopy(ZTSpeed& fresh) const { return fresh.initWithAction(ztCopy(other_.get()).get(), speed_); }

void ZTSpeed::startWithTarget(ZTNode* target)
{
    ZTAction::startWithTarget(target);
    other_->startWithTarget(target);
}

void ZTSpeed::step(float dt)
{
    // At speed 2, a dt of 0.016 advances the inner action by 0.032; a negative speed passes
    // negative times down.
    if (target_) other_->step(dt * speed_);
}

// Done exactly when the inner action is done, which lets the manager remove the wrapper then.
bool ZTSpeed::isDone() const { return other_->isDone(); }

void ZTSpeed::stop()
{
    // Stopping a wrapper that is not running leaves the inner action alone.
    if (!target_) return;
    other_->stop();
    ZTAction::stop();
}

ZTSpeed* ZTSpeed::reverse() const { return actionWithAction(intervalReverse(other_), speed_); }

// ---- follow ----

bool ZTFollow::initWithTarget(ZTNode* followedNode)
{
    if (!init()) return false;
    followedNode_ = Ref(followedNode, kZTRetain);
    boundarySet_ = false;
    boundaryFullyCovered_ = false;
    const CGSize win = ZTDirector::sharedDirector()->winSize();
    // Kept as points so they combine directly with positions in the boundary and centring
    // arithmetic.
    fullScreenSize_ = {win.width, win.height};
    halfScreenSize_ = {win.width * 0.5f, win.height * 0.5f};
    return true;
}

bool ZTFollow::initWithTarget(ZTNode* followedNode, CGRect rect)
{
    if (!initWithTarget(followedNode)) return false;
    boundarySet_ = true;
    const CGPoint full = fullScreenSize_;
    // For a 480×320 window and a world rect (0, 0, 1000, 800): left is −520, right 0, top 0 and
    // bottom −480, so the target's x stays within [−520, 0].
    leftBoundary_ = -((rect.origin.x + rect.size.width) - full.x);
    rightBoundary_ = -rect.origin.x;
    topBoundary_ = -rect.origin.y;
    bottomBoundary_ = -((rect.origin.y + rect.size.height) - full.y);
    // A screen wider or taller than the world: centre it on the world.
    if (rightBoundary_ < leftBoundary_) rightBoundary_ = leftBoundary_ = (leftBoundary_ + rightBoundary_) / 2;
    if (topBoundary_ < bottomBoundary_) topBoundary_ = bottomBoundary_ = (topBoundary_ + bottomBoundary_) / 2;
    // Both ranges collapsed to single values, so step leaves the target where it is.
    if (topBoundary_ == bottomBoundary_ && leftBoundary_ == rightBoundary_) boundaryFullyCovered_ = true;
    return true;
}

bool ZTFollow::initCopy(ZTFollow& fresh) const
{
    if (!fresh.initWithTarget(followedNode_)) return false;
    fresh.boundarySet_ = boundarySet_;
    fresh.boundaryFullyCovered_ = boundaryFullyCovered_;
    fresh.leftBoundary_ = leftBoundary_;
    fresh.rightBoundary_ = rightBoundary_;
    fresh.topBoundary_ = topBoundary_;
    fresh.bottomBoundary_ = bottomBoundary_;
    fresh.setTag(tag_);
    return true;
}

void ZTFollow::step(float)
{
    if (!target_) return;
    const CGPoint followed = followedNode_->position();
    // This is the offset that puts the followed node at the window centre; a followed node at
    // (100, 50) in a 480×320 window gives (140, 110).
    const CGPoint centred = {halfScreenSize_.x - followed.x, halfScreenSize_.y - followed.y};
    if (!boundarySet_) {
        target_->setPosition(centred);
        return;
    }
    if (boundaryFullyCovered_) return;
    // Each axis is clamped between its two boundaries, so the view never shows past the world's
    // edges.
    target_->setPosition({std::min(std::max(centred.x, leftBoundary_), rightBoundary_),
                          std::min(std::max(centred.y, bottomBoundary_), topBoundary_)});
}

// Finishes once the followed node stops running, for example after it leaves the scene.
bool ZTFollow::isDone() const { return !followedNode_->isRunning(); }

void ZTFollow::stop()
{
    target_ = nullptr;
    ZTAction::stop();
}
