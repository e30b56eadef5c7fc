/*
 * Implements the tile-grid scene transitions. Each onEnter runs one sequence: the grid effect
 * (passed through easeActionWithAction), the transition's finishAction, then ZTStopGrid.
 * Subclasses change only the effect: the split classes by overriding action, the fade classes by
 * overriding actionWithSize, while onEnter and the ordering stay shared.
 */
#include "ZTTileTransitions.h"

#include "ZTDirector.h"
#include "ZTEaseActions.h"
#include "ZTGridAction.h"
#include "ZTTiledGrid3DActions.h"

ztGridSize ztTransitionTileGrid()
{
    const CGSize size = ZTDirector::sharedDirector()->winSize();
    // Rows are fixed at 12 and columns follow the aspect ratio, truncated: 1024 × 768 gives 16 ×
    // 12.
    return {static_cast<int32_t>(12 * size.width / size.height), 12};
}

// ---- turn-off tiles ----

void ZTTurnOffTilesTransition::sceneOrder() { inSceneOnTop_ = false; }

void ZTTurnOffTilesTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    // The effect runs on the outgoing scene; the grid is stopped only after finishAction has run.
    outActionTarget()->runAction(ZTSequence::actions({
        easeActionWithAction(ZTTurnOffTiles::actionWithSize(ztTransitionTileGrid(), duration_)),
        finishAction(),
        ZTStopGrid::action(),
    }));
}

ZTFiniteTimeAction* ZTTurnOffTilesTransition::easeActionWithAction(ZTFiniteTimeAction* action) { return action; }

// ---- split columns and rows ----

void ZTSplitColsTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    // The incoming scene stays hidden until hideOutShowInAction swaps the two in mid-split.
    inScene_->setVisible(false);
    // The grid goes on the transition itself, so it carries both scenes.
    ZTFiniteTimeAction* split = action();
    // Each half lasts duration_ / 2, so the split out and the reverse back together take
    // duration_, eased as one.
    runAction(ZTSequence::actions({
        easeActionWithAction(ZTSequence::actions({split, hideOutShowInAction(), split->reverse()})),
        finishAction(),
        ZTStopGrid::action(),
    }));
}

ZTFiniteTimeAction* ZTSplitColsTransition::action() { return ZTSplitCols::actionWithCols(3, duration_ / 2); }

ZTFiniteTimeAction* ZTSplitColsTransition::easeActionWithAction(ZTFiniteTimeAction* action)
{
    return ZTEaseInOut::actionWithAction(action, 3.0f);
}

ZTFiniteTimeAction* ZTSplitRowsTransition::action() { return ZTSplitRows::actionWithRows(3, duration_ / 2); }

// ---- tile fades ----

void ZTFadeTRTransition::sceneOrder() { inSceneOnTop_ = false; }

void ZTFadeTRTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    outActionTarget()->runAction(ZTSequence::actions({
        easeActionWithAction(actionWithSize(ztTransitionTileGrid())),
        finishAction(),
        ZTStopGrid::action(),
    }));
}

ZTFiniteTimeAction* ZTFadeTRTransition::easeActionWithAction(ZTFiniteTimeAction* action) { return action; }

ZTFiniteTimeAction* ZTFadeTRTransition::actionWithSize(ztGridSize size)
{
    return ZTFadeOutTRTiles::actionWithSize(size, duration_);
}

ZTFiniteTimeAction* ZTFadeBLTransition::actionWithSize(ztGridSize size)
{
    return ZTFadeOutBLTiles::actionWithSize(size, duration_);
}

ZTFiniteTimeAction* ZTFadeUpTransition::actionWithSize(ztGridSize size)
{
    return ZTFadeOutUpTiles::actionWithSize(size, duration_);
}

ZTFiniteTimeAction* ZTFadeDownTransition::actionWithSize(ztGridSize size)
{
    return ZTFadeOutDownTiles::actionWithSize(size, duration_);
}
