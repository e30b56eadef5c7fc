/*
 * Slides the incoming scene in over the outgoing one from one side of the window. Each variant
 * differs only in initScenes, which places the scene one window width or height off screen, and
 * the left variant's onEnter then eases it back to (0, 0) and finishes the transition.
 */
#include "ZTMoveInTransitions.h"

#include "ZTDirector.h"
#include "ZTEaseActions.h"
#include "ZTNodeIntervalActions.h"

void ZTMoveInLTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    initScenes();
    // initScenes must run before the move is started: runAction starts it at once, and the move
    // reads its start from the scene's position at that moment.
    inScene_->runAction(ZTSequence::actions({easeActionWithAction(action()), finishAction()}));
}

ZTFiniteTimeAction* ZTMoveInLTransition::action()
{
    return ZTMoveTo::actionWithDuration(duration_, CGPointZero);
}

ZTFiniteTimeAction* ZTMoveInLTransition::easeActionWithAction(ZTFiniteTimeAction* action)
{
    return ZTEaseOut::actionWithAction(action, 2.0f);
}

void ZTMoveInLTransition::initScenes()
{
    inScene_->setPosition({-ZTDirector::sharedDirector()->winSize().width, 0});
}

void ZTMoveInRTransition::initScenes()
{
    inScene_->setPosition({ZTDirector::sharedDirector()->winSize().width, 0});
}

void ZTMoveInTTransition::initScenes()
{
    inScene_->setPosition({0, ZTDirector::sharedDirector()->winSize().height});
}

void ZTMoveInBTransition::initScenes()
{
    inScene_->setPosition({0, -ZTDirector::sharedDirector()->winSize().height});
}
