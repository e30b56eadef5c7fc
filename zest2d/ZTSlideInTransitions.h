// Transitions that slide both scenes together: the incoming scene pushes the outgoing one out
// of the window, the two overlapping by half a point so that no seam shows.
#pragma once

#include "ZTTransitionEaseScene.h"
#include "ZTTransitionScene.h"

// From the left, drawn under the outgoing scene; the other sides choose the start position,
// the move and the scene order.
class ZTSlideInLTransition : public ZTTransitionCreator<ZTSlideInLTransition, ZTTransitionScene>,
                             public ZTTransitionEaseScene {
public:
    void sceneOrder() override;
    void onEnter() override;
    // Puts the incoming scene at its start position.
    virtual void initScenes();
    // The move of both scenes over the whole duration; a new action at each call.
    virtual ZTFiniteTimeAction* action();
    // Ease-out of rate 2.
    ZTFiniteTimeAction* easeActionWithAction(ZTFiniteTimeAction* action) override;

    // How far the incoming scene overlaps the outgoing one, in points.
    static constexpr float kOverlap = 0.5f;
};

class ZTSlideInRTransition : public ZTTransitionCreator<ZTSlideInRTransition, ZTSlideInLTransition> {
public:
    void sceneOrder() override;
    void initScenes() override;
    ZTFiniteTimeAction* action() override;
};

class ZTSlideInTTransition : public ZTTransitionCreator<ZTSlideInTTransition, ZTSlideInLTransition> {
public:
    void sceneOrder() override;
    void initScenes() override;
    ZTFiniteTimeAction* action() override;
};

class ZTSlideInBTransition : public ZTTransitionCreator<ZTSlideInBTransition, ZTSlideInLTransition> {
public:
    void sceneOrder() override;
    void initScenes() override;
    ZTFiniteTimeAction* action() override;
};
