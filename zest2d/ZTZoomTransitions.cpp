/*
 * Each zoom transition sets a starting scale and anchor on the incoming scene and on
 * outActionTarget, then runs actions on both. finishAction ends the sequence that lasts longest,
 * so the hand-over waits for all movement. ShrinkGrow passes its scaling actions through
 * easeActionWithAction, so its curve comes from that virtual.
 */
#include "ZTZoomTransitions.h"

#include "ZTDirector.h"
#include "ZTEaseActions.h"
#include "ZTNodeIntervalActions.h"

namespace {
constexpr CGPoint kZoomCentre{0.5f, 0.5f};
}  // namespace

void ZTRotoZoomTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    // Starts nearly invisible; 0.001 times the reversed factor of 1000 returns it to scale 1.
    inScene_->setScale(0.001f);
    inScene_->setAnchorPoint(kZoomCentre);
    ZTNode* out = outActionTarget();
    out->setScale(1);
    out->setAnchorPoint(kZoomCentre);

    // Example: with a duration of 2, the outgoing scene shrinks and turns for 1 second, then waits
    // 1. The reverse makes the incoming scene wait 1, then grow for 1.
    ZTFiniteTimeAction* away = ZTSequence::actions({
        ZTSpawn::actions({
            ZTScaleBy::actionWithDuration(duration_ / 2, 0.001f),
            ZTRotateBy::actionWithDuration(duration_ / 2, 720.0f),
        }),
        ZTDelayTime::actionWithDuration(duration_ / 2),
    });
    out->runAction(away);
    // Wait half the time, then grow by 1000 turning back by 720.
    inScene_->runAction(ZTSequence::actions({away->reverse(), finishAction()}));
}

void ZTJumpZoomTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    const CGSize size = ZTDirector::sharedDirector()->winSize();
    inScene_->setScale(0.5f);
    // Starts one window width to the right, and the jump of minus one width brings it to x 0.
    // Example: a width of 480 gives a jump from 480 to 0 with height 120.
    inScene_->setPosition({size.width, 0});
    inScene_->setAnchorPoint(kZoomCentre);
    ZTNode* out = outActionTarget();
    out->setAnchorPoint(kZoomCentre);

    // A jump keeps its start position and elapsed time: each scene needs its own.
    auto jump = [this, size] {
        return ZTJumpBy::actionWithDuration(duration_ / 4, CGPoint{-size.width, 0}, size.width / 4, 2);
    };
    out->runAction(ZTSequence::actions({ZTScaleTo::actionWithDuration(duration_ / 4, 0.5f), jump()}));
    // The incoming scene waits out the half that the outgoing scale and jump take, then uses the
    // other half, so the whole transition runs for the duration.
    inScene_->runAction(ZTSequence::actions({
        ZTDelayTime::actionWithDuration(duration_ / 2),
        ZTSequence::actions({jump(), ZTScaleTo::actionWithDuration(duration_ / 4, 1.0f)}),
        finishAction(),
    }));
}

void ZTShrinkGrowTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    inScene_->setScale(0.001f);
    inScene_->setAnchorPoint({2.0f / 3, 0.5f});
    ZTNode* out = outActionTarget();
    out->setScale(1);
    out->setAnchorPoint({1.0f / 3, 0.5f});

    // The incoming growth and the outgoing shrink run together over the full duration, and finish
    // follows the outgoing one.
    inScene_->runAction(easeActionWithAction(ZTScaleTo::actionWithDuration(duration_, 1.0f)));
    out->runAction(ZTSequence::actions({
        easeActionWithAction(ZTScaleTo::actionWithDuration(duration_, 0.01f)),
        finishAction(),
    }));
}

ZTFiniteTimeAction* ZTShrinkGrowTransition::easeActionWithAction(ZTFiniteTimeAction* action)
{
    return ZTEaseOut::actionWithAction(action, 2.0f);
}
