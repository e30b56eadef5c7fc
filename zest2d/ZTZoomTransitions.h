// Transitions that zoom the scenes: the rotating zoom, the jumping zoom and shrink-grow.
#pragma once

#include "ZTTransitionEaseScene.h"
#include "ZTTransitionScene.h"

// The outgoing scene shrinks away turning twice round in the first half; the incoming one
// grows back turning the other way in the second.
class ZTRotoZoomTransition : public ZTTransitionCreator<ZTRotoZoomTransition, ZTTransitionScene> {
public:
    void onEnter() override;
};

// The outgoing scene shrinks to half and jumps off to the left; the incoming one jumps in from
// the right at half size and grows.
class ZTJumpZoomTransition : public ZTTransitionCreator<ZTJumpZoomTransition, ZTTransitionScene> {
public:
    void onEnter() override;
};

// The outgoing scene shrinks towards its left third while the incoming one grows from its
// right third.
class ZTShrinkGrowTransition : public ZTTransitionCreator<ZTShrinkGrowTransition, ZTTransitionScene>,
                               public ZTTransitionEaseScene {
public:
    void onEnter() override;
    // Ease-out of rate 2.
    ZTFiniteTimeAction* easeActionWithAction(ZTFiniteTimeAction* action) override;
};
