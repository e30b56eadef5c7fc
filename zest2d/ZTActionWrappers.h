// The actions that wrap others without being timed themselves: endless repetition, time
// scaling, and keeping a node centred on screen.
#pragma once

#include "ZTGeometry.h"
#include "ZTIntervalAction.h"

// Restarts an interval action without end. It is never done: only removal ends it, and
// removal does not stop it.
class ZTRepeatForever : public ZTActionCreator<ZTRepeatForever, ZTAction> {
public:
    // Takes what a sequence's or spawn's folding hands back; it must be an interval action.
    [[nodiscard]] bool initWithAction(ZTFiniteTimeAction* action);
    [[nodiscard]] bool initCopy(ZTRepeatForever& fresh) const;

    void startWithTarget(ZTNode* target) override;
    // A cycle that ends is restarted and primed in the same step: the time past its end is
    // not carried into the next cycle.
    void step(float dt) override;
    bool isDone() const override { return false; }
    ZTRepeatForever* reverse() const;

    ZTIntervalAction* innerAction() const { return other_; }

private:
    Ref<ZTIntervalAction> other_;
};

// Steps an interval action with its frame times scaled; 0 freezes it.
class ZTSpeed : public ZTActionCreator<ZTSpeed, ZTAction> {
public:
    // The action must be an interval action.
    [[nodiscard]] bool initWithAction(ZTFiniteTimeAction* action, float speed);
    [[nodiscard]] bool initCopy(ZTSpeed& fresh) const;

    void startWithTarget(ZTNode* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    ZTSpeed* reverse() const;

    float speed() const { return speed_; }
    // Applies from the next step.
    void setSpeed(float speed) { speed_ = speed; }

private:
    Ref<ZTIntervalAction> other_;
    float speed_ = 1;
};

// Moves its target so that the followed node stays at the centre of the window, optionally
// clamped to a world boundary. Done once the followed node has left the running scene.
class ZTFollow : public ZTActionCreator<ZTFollow, ZTAction> {
public:
    [[nodiscard]] bool initWithTarget(ZTNode* followedNode);
    // The boundary is a rectangle in the target's parent space.
    [[nodiscard]] bool initWithTarget(ZTNode* followedNode, CGRect worldBoundary);
    // The same followed node, boundary settings and tag.
    [[nodiscard]] bool initCopy(ZTFollow& fresh) const;

    // Ignores dt: the position follows the followed node's position of this frame.
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;

    bool boundarySet() const { return boundarySet_; }
    void setBoundarySet(bool set) { boundarySet_ = set; }
    bool boundaryFullyCovered() const { return boundaryFullyCovered_; }

private:
    Ref<ZTNode> followedNode_;
    bool boundarySet_ = false;
    bool boundaryFullyCovered_ = false;
    CGPoint halfScreenSize_ = CGPointZero;
    CGPoint fullScreenSize_ = CGPointZero;
    float leftBoundary_ = 0, rightBoundary_ = 0, topBoundary_ = 0, bottomBoundary_ = 0;
};
