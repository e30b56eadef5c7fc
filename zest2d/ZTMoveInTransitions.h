// Transitions that move the incoming scene in over the outgoing one from one side.
#pragma once

#include "ZTTransitionEaseScene.h"
#include "ZTTransitionScene.h"

// From the left; the other sides only choose the start position.
class ZTMoveInLTransition : public ZTTransitionCreator<ZTMoveInLTransition, ZTTransitionScene>,
                            public ZTTransitionEaseScene {
public:
    void onEnter() override;
    // Puts the incoming scene at its start position.
    virtual void initScenes();
    // The move to (0, 0) over the whole duration.
    virtual ZTFiniteTimeAction* action();
    // Ease-out of rate 2.
    ZTFiniteTimeAction* easeActionWithAction(ZTFiniteTimeAction* action) override;
};

class ZTMoveInRTransition : public ZTTransitionCreator<ZTMoveInRTransition, ZTMoveInLTransition> {
public:
    void initScenes() override;
};

class ZTMoveInTTransition : public ZTTransitionCreator<ZTMoveInTTransition, ZTMoveInLTransition> {
public:
    void initScenes() override;
};

class ZTMoveInBTransition : public ZTTransitionCreator<ZTMoveInBTransition, ZTMoveInLTransition> {
public:
    void initScenes() override;
};
