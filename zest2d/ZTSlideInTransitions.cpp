/*
 * On entering, the incoming scene is placed one slide distance off one side, then both scenes get
 * the same eased move across that distance, the outgoing one followed by the finishing action.
 * Each side overrides only the start position, the direction of the move and whether the incoming
 * scene is drawn on top.
 */
#include "ZTSlideInTransitions.h"

#include "ZTDirector.h"
#include "ZTEaseActions.h"
#include "ZTNodeIntervalActions.h"

namespace {
// The distance both scenes travel: the window's side less the overlap.
float slideWidth() { return ZTDirector::sharedDirector()->winSize().width - ZTSlideInLTransition::kOverlap; }
float slideHeight() { return ZTDirector::sharedDirector()->winSize().height - ZTSlideInLTransition::kOverlap; }
}  // namespace

void ZTSlideInLTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    initScenes();
    // Two separate actions, because each scene runs its own and one action cannot drive two nodes.
    ZTFiniteTimeAction* in = action();
    ZTFiniteTimeAction* out = action();
    inScene_->runAction(easeActionWithAction(in));
    // The finish action follows the outgoing scene's eased move, so the transition ends when that
    // move completes.
    outActionTarget()->runAction(ZTSequence::actions({easeActionWithAction(out), finishAction()}));
}

ZTFiniteTimeAction* ZTSlideInLTransition::easeActionWithAction(ZTFiniteTimeAction* action)
{
    return ZTEaseOut::actionWithAction(action, 2.0f);
}

void ZTSlideInLTransition::sceneOrder() { inSceneOnTop_ = false; }
// For a 480-point window the incoming scene starts at x = -479.5, and the move of +479.5 brings it
// to 0 as the outgoing scene slides out the same distance.
void ZTSlideInLTransition::initScenes() { inScene_->setPosition({-slideWidth(), 0}); }
ZTFiniteTimeAction* ZTSlideInLTransition::action() { return ZTMoveBy::actionWithDuration(duration_, CGPoint{slideWidth(), 0}); }

void ZTSlideInRTransition::sceneOrder() { inSceneOnTop_ = true; }
void ZTSlideInRTransition::initScenes() { inScene_->setPosition({slideWidth(), 0}); }
ZTFiniteTimeAction* ZTSlideInRTransition::action() { return ZTMoveBy::actionWithDuration(duration_, CGPoint{-slideWidth(), 0}); }

void ZTSlideInTTransition::sceneOrder() { inSceneOnTop_ = false; }
void ZTSlideInTTransition::initScenes() { inScene_->setPosition({0, slideHeight()}); }
ZTFiniteTimeAction* ZTSlideInTTransition::action() { return ZTMoveBy::actionWithDuration(duration_, CGPoint{0, -slideHeight()}); }

void ZTSlideInBTransition::sceneOrder() { inSceneOnTop_ = true; }
void ZTSlideInBTransition::initScenes() { inScene_->setPosition({0, -slideHeight()}); }
ZTFiniteTimeAction* ZTSlideInBTransition::action() { return ZTMoveBy::actionWithDuration(duration_, CGPoint{0, slideHeight()}); }
