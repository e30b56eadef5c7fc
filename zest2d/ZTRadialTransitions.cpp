/*
 * Radial transitions snapshot the outgoing scene into a render texture and show it through a
 * progress timer swept from 100 % to 0 %, uncovering the incoming scene beneath. The clockwise
 * variant changes only radialType, and onExit removes the timer by its tag.
 */
#include "ZTRadialTransitions.h"

#include "ZTDirector.h"
#include "ZTProgressActions.h"
#include "ZTRenderTexture.h"
#include "ZTSprite.h"

// The incoming scene is not put on top; the sweep, added at z 2, covers it until its percentage
// falls.
void ZTRadialCCWTransition::sceneOrder() { inSceneOnTop_ = false; }

ZTProgressTimerType ZTRadialCCWTransition::radialType() { return kZTProgressTimerTypeRadialAnticlockwise; }

ZTProgressTimerType ZTRadialCWTransition::radialType() { return kZTProgressTimerTypeRadialClockwise; }

void ZTRadialCCWTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    const CGSize size = ZTDirector::sharedDirector()->winSize();
    const CGPoint centre{size.width / 2, size.height / 2};
    ZTRenderTexture* snapshot = windowRenderTexture();
    ZTProgressTimer* sweep = nullptr;
    if (snapshot) {
        // The clear is opaque black, so empty parts of the outgoing scene still cover the incoming
        // one.
        snapshot->clear(0, 0, 0, 1);
        snapshot->begin();
        if (outScene_) outScene_->visit();
        snapshot->end();
        sweep = ZTProgressTimer::progressWithTexture(snapshot->sprite()->texture());
    }
    hideOutShowIn();
    if (!sweep) {
        // Nothing to sweep (the render texture logged why): a plain switch.
        runAction(finishAction());
        return;
    }
    // The render texture holds its picture upside down.
    sweep->sprite()->setFlipY(true);
    sweep->setType(radialType());
    sweep->setPercentage(100);
    sweep->setPosition(centre);
    sweep->setAnchorPoint({0.5f, 0.5f});
    // finishAction runs only after the sweep reaches 0 %.
    sweep->runAction(ZTSequence::actions({ZTProgressFromTo::actionWithDuration(duration_, 100.0f, 0.0f), finishAction()}));
    addChild(sweep, 2, kSceneRadial);
}

void ZTRadialCCWTransition::onExit()
{
    removeChildByTag(kSceneRadial, false);
    ZTTransitionScene::onExit();
}
