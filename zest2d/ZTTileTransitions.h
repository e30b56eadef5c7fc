// Transitions drawn through tile grids: the outgoing scene's tiles turn off or fade away over
// the incoming scene, or both scenes split into columns or rows that slide apart and back.
#pragma once

#include "ZTTransitionEaseScene.h"
#include "ZTTransitionScene.h"
#include "ZTTypes.h"

// The tile grid of these transitions: 12 rows of square-ish tiles across the window
// (18 × 12 on a 480 × 320 window).
ztGridSize ztTransitionTileGrid();

// The outgoing scene's tiles go off one by one in a shuffled order.
class ZTTurnOffTilesTransition : public ZTTransitionCreator<ZTTurnOffTilesTransition, ZTTransitionScene>,
                                 public ZTTransitionEaseScene {
public:
    void sceneOrder() override;
    void onEnter() override;
    // The action itself.
    ZTFiniteTimeAction* easeActionWithAction(ZTFiniteTimeAction* action) override;
};

// Alternate columns slide out of the window and back, bringing the incoming scene.
class ZTSplitColsTransition : public ZTTransitionCreator<ZTSplitColsTransition, ZTTransitionScene>,
                              public ZTTransitionEaseScene {
public:
    void onEnter() override;
    // The split over half the duration (3 columns).
    virtual ZTFiniteTimeAction* action();
    // Ease-in-out of rate 3.
    ZTFiniteTimeAction* easeActionWithAction(ZTFiniteTimeAction* action) override;
};

// The same with 3 rows.
class ZTSplitRowsTransition : public ZTTransitionCreator<ZTSplitRowsTransition, ZTSplitColsTransition> {
public:
    ZTFiniteTimeAction* action() override;
};

// The outgoing scene's tiles shrink away towards the top-right corner over the incoming scene.
class ZTFadeTRTransition : public ZTTransitionCreator<ZTFadeTRTransition, ZTTransitionScene>,
                           public ZTTransitionEaseScene {
public:
    void sceneOrder() override;
    void onEnter() override;
    // The tile fade of this class over the whole duration.
    virtual ZTFiniteTimeAction* actionWithSize(ztGridSize size);
    // The action itself.
    ZTFiniteTimeAction* easeActionWithAction(ZTFiniteTimeAction* action) override;
};

// Towards the bottom-left corner.
class ZTFadeBLTransition : public ZTTransitionCreator<ZTFadeBLTransition, ZTFadeTRTransition> {
public:
    ZTFiniteTimeAction* actionWithSize(ztGridSize size) override;
};

// Rows flatten away upwards.
class ZTFadeUpTransition : public ZTTransitionCreator<ZTFadeUpTransition, ZTFadeTRTransition> {
public:
    ZTFiniteTimeAction* actionWithSize(ztGridSize size) override;
};

// Downwards.
class ZTFadeDownTransition : public ZTTransitionCreator<ZTFadeDownTransition, ZTFadeTRTransition> {
public:
    ZTFiniteTimeAction* actionWithSize(ztGridSize size) override;
};
