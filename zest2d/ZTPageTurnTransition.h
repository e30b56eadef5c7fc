// A page turn: the outgoing scene curls away like a page, uncovering the incoming one; turned
// backwards, the incoming scene curls in over the outgoing one.
#pragma once

#include "ZTTransitionScene.h"
#include "ZTTypes.h"

class ZTPageTurnTransition : public ZTTransitionCreator<ZTPageTurnTransition, ZTTransitionScene> {
public:
    // Forwards.
    [[nodiscard]] bool initWithDuration(float duration, ZTScene* scene) override;
    [[nodiscard]] virtual bool initWithDuration(float duration, ZTScene* scene, bool backwards);
    // The incoming scene on top when backwards, under the outgoing one otherwise.
    void sceneOrder() override;
    void onEnter() override;
    // The page turn over the whole duration on a grid of the given size.
    ZTFiniteTimeAction* actionWithSize(ztGridSize size);

    bool backwards() const { return back_; }

protected:
    bool back_ = false;
};
