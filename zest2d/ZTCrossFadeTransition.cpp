/*
 * onEnter renders each scene into its own window render texture, stacks the two pictures in a
 * transparent colour layer, and fades the outgoing sprite to zero before a sequence hides the
 * outgoing scene, shows the incoming one and finishes the transition. onExit removes that layer by
 * its tag before the base class exits.
 */
#include "ZTCrossFadeTransition.h"

#include "ZTLayer.h"
#include "ZTNodeIntervalActions.h"
#include "ZTRenderTexture.h"
#include "ZTSprite.h"

ZTRenderTexture* ZTCrossFadeTransition::snapshotOf(ZTScene* scene)
{
    ZTRenderTexture* texture = windowRenderTexture();
    if (!texture) return nullptr;
    texture->begin();
    if (scene) scene->visit();
    texture->end();
    return texture;
}

void ZTCrossFadeTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    ZTColorLayer* layer = ZTColorLayer::layerWithColor({0, 0, 0, 0});
    // Both snapshots are taken at once, when the transition starts, so neither picture follows
    // later changes in the live scenes.
    ZTRenderTexture* inTexture = snapshotOf(inScene_);
    ZTRenderTexture* outTexture = snapshotOf(outScene_);
    if (!inTexture || !outTexture) {
        // No snapshot to blend (the render texture logged why): a plain switch.
        runAction(finishAction());
        return;
    }
    // The incoming picture is added under the outgoing one, which fades away over it.
    inTexture->sprite()->setBlendFunc({GL_ONE, GL_ONE});
    outTexture->sprite()->setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    inTexture->sprite()->setOpacity(255);
    outTexture->sprite()->setOpacity(255);
    // Adding order sets the stacking at equal z: the incoming picture is drawn first, under the
    // outgoing one.
    layer->addChild(inTexture);
    layer->addChild(outTexture);
    outTexture->sprite()->runAction(ZTSequence::actions({
        ZTFadeTo::actionWithDuration(duration_, 0),
        hideOutShowInAction(),
        finishAction(),
    }));
    addChild(layer, 2, kSceneFade);
}

void ZTCrossFadeTransition::onExit()
{
    removeChildByTag(kSceneFade, false);
    ZTTransitionScene::onExit();
}

void ZTCrossFadeTransition::draw() {}
