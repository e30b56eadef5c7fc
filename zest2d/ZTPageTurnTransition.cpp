/*
 * Runs a page-curl grid action for a transition. The backwards flag is stored before the base init
 * so that sceneOrder can use it. onEnter picks the grid shape from the window. Forwards, it curls
 * the outgoing scene; backwards, it plays the curl in reverse time on the hidden incoming scene.
 */
#include "ZTPageTurnTransition.h"

#include "ZTDirector.h"
#include "ZTGrid3DActions.h"
#include "ZTInstantActions.h"

bool ZTPageTurnTransition::initWithDuration(float duration, ZTScene* scene)
{
    return initWithDuration(duration, scene, false);
}

bool ZTPageTurnTransition::initWithDuration(float duration, ZTScene* scene, bool backwards)
{
    // Before the base initialiser, which calls sceneOrder.
    back_ = backwards;
    return ZTTransitionScene::initWithDuration(duration, scene);
}

// Backwards, the incoming scene is drawn on top, since it is the one curling in.
void ZTPageTurnTransition::sceneOrder() { inSceneOnTop_ = back_; }

ZTFiniteTimeAction* ZTPageTurnTransition::actionWithSize(ztGridSize size)
{
    ZTFiniteTimeAction* turn = ZTPageTurn3D::actionWithSize(size, duration_);
    // Backwards plays the same curl with time reversed.
    return back_ ? ZTReverseTime::actionWithAction(turn) : turn;
}

void ZTPageTurnTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    const CGSize size = ZTDirector::sharedDirector()->winSize();
    // 16×12 in landscape, 12×16 otherwise, so cells stay roughly square.
    const ztGridSize grid = size.width > size.height ? ztGridSize{16, 12} : ztGridSize{12, 16};
    ZTFiniteTimeAction* turn = actionWithSize(grid);
    if (back_) {
        // Hidden until the sequence's ZTShow, which runs just before the turn begins.
        inScene_->setVisible(false);
        inScene_->runAction(ZTSequence::actions({ZTShow::action(), turn, finishAction(), ZTStopGrid::action()}));
    } else {
        outActionTarget()->runAction(ZTSequence::actions({turn, finishAction(), ZTStopGrid::action()}));
    }
}
