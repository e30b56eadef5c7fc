/*
 * A transition scene holds counted references to the incoming and outgoing scenes and draws them
 * itself in the order sceneOrder chose. It forwards onEnter and onExit to them, since the director
 * sees only the transition. Subclasses build their animation in onEnter and end it with
 * finishAction. finish resets both scenes and schedules setNewScene, which hands the incoming
 * scene to the director and turns touch dispatch back on.
 */
#include "ZTTransitionScene.h"

#include "ZTDirector.h"
#include "ZTInstantActions.h"
#include "ZTNodeIntervalActions.h"
#include "ZTLayer.h"
#include "ZTMacros.h"
#include "ZTRenderTexture.h"
#include "ZTSprite.h"
#include "ZTTouchDispatcher.h"

// ---- base ----

bool ZTTransitionScene::initWithDuration(float duration, ZTScene* scene)
{
    ZTAssert(scene, "Argument scene must be non-nil");
    if (!ZTScene::init()) return false;
    duration_ = duration;
    inScene_ = Ref(scene, kZTRetain);
    ZTScene* running = ZTDirector::sharedDirector()->runningScene();
    // Taking the running transition's incoming scene makes the outgoing scene the one that will be
    // showing when this transition starts.
    if (running && running->isTransition()) running = static_cast<ZTTransitionScene*>(running)->inScene();
    outScene_ = Ref(running, kZTRetain);
    ZTAssert(outScene_ != inScene_, "Incoming scene must be different from the outgoing scene");
    ZTTouchDispatcher::sharedDispatcher()->setDispatchEvents(false);
    // Runs in the initialiser rather than the constructor, so a subclass override takes effect.
    sceneOrder();
    return true;
}

void ZTTransitionScene::sceneOrder() { inSceneOnTop_ = true; }

void ZTTransitionScene::draw()
{
    // The scene visited first is drawn underneath, so with inSceneOnTop the outgoing scene is
    // drawn first.
    ZTScene* first = inSceneOnTop_ ? outScene_.get() : inScene_.get();
    ZTScene* second = inSceneOnTop_ ? inScene_.get() : outScene_.get();
    if (first) first->visit();
    if (second) second->visit();
}

namespace {
// The state a scene runs in once the transition is over.
void resetScene(ZTScene* scene, bool visible)
{
    if (!scene) return;
    scene->setVisible(visible);
    scene->setPosition(CGPointZero);
    scene->setScale(1);
    scene->setRotation(0);
    scene->camera()->restore();
}
}  // namespace

void ZTTransitionScene::finish()
{
    resetScene(inScene_, true);
    resetScene(outScene_, false);
    // Fires later in this same tick: timers run after the action manager's pass.
    schedule(zt_selector(ZTTransitionScene, setNewScene), 0);
}

void ZTTransitionScene::setNewScene(float)
{
    // Unscheduled at once so the hand-over runs only a single time.
    unschedule(zt_selector(ZTTransitionScene, setNewScene));
    ZTDirector* director = ZTDirector::sharedDirector();
    // Yes when this transition came through a replace, no through a push.
    sendCleanupToScene_ = director->sendCleanupToScene();
    director->finishTransition(inScene_);
    ZTTouchDispatcher::sharedDispatcher()->setDispatchEvents(true);
    // finish hid the outgoing scene; its visibility is restored after the hand-over.
    if (outScene_) outScene_->setVisible(true);
}

ZTFiniteTimeAction* ZTTransitionScene::finishAction()
{
    return ZTCallFunc::actionWithTarget(this, zt_selector(ZTTransitionScene, finish));
}

ZTFiniteTimeAction* ZTTransitionScene::hideOutShowInAction()
{
    return ZTCallFunc::actionWithTarget(this, zt_selector(ZTTransitionScene, hideOutShowIn));
}

ZTNode* ZTTransitionScene::outActionTarget()
{
    if (outScene_) return outScene_;
    ZTNode* blank = ZTNode::node();
    // Added as a child so the blank node runs its actions while the transition runs.
    addChild(blank);
    return blank;
}

ZTRenderTexture* ZTTransitionScene::windowRenderTexture()
{
    const CGSize size = ZTDirector::sharedDirector()->winSize();
    // The window size is truncated to whole pixels.
    ZTRenderTexture* texture =
        ZTRenderTexture::renderTextureWithWidth(static_cast<int32_t>(size.width), static_cast<int32_t>(size.height));
    if (!texture) return nullptr;
    texture->sprite()->setAnchorPoint({0.5f, 0.5f});
    texture->setPosition({size.width / 2, size.height / 2});
    texture->setAnchorPoint({0.5f, 0.5f});
    return texture;
}

void ZTTransitionScene::hideOutShowIn()
{
    inScene_->setVisible(true);
    if (outScene_) outScene_->setVisible(false);
}

void ZTTransitionScene::onEnter()
{
    // Off already since creation; again here for a transition whose request waited for an
    // earlier transition's hand-over, which switched touches back on.
    ZTTouchDispatcher::sharedDispatcher()->setDispatchEvents(false);
    ZTScene::onEnter();
    // The incoming scene is entered here because the director enters only the transition.
    inScene_->onEnter();
}

void ZTTransitionScene::onExit()
{
    ZTScene::onExit();
    if (outScene_) outScene_->onExit();
    // The transition's exit marks the end of its animation, so the incoming scene is told that its
    // entry transition has finished.
    inScene_->onEnterTransitionDidFinish();
}

void ZTTransitionScene::cleanup()
{
    ZTScene::cleanup();
    // The outgoing scene is cleaned up only when sendCleanupToScene_ was set at the hand-over.
    if (sendCleanupToScene_ && outScene_) outScene_->cleanup();
}

// ---- fade ----

bool ZTFadeTransition::initWithDuration(float duration, ZTScene* scene)
{
    return initWithDuration(duration, scene, ztBLACK);
}

bool ZTFadeTransition::initWithDuration(float duration, ZTScene* scene, ztColor3B color)
{
    // Alpha starts at 0, so the colour layer begins fully transparent and the fade-in brings it to
    // opaque.
    color_ = {color.r, color.g, color.b, 0};
    return ZTTransitionScene::initWithDuration(duration, scene);
}

void ZTFadeTransition::onEnter()
{
    ZTTransitionScene::onEnter();
    ZTColorLayer* layer = ZTColorLayer::layerWithColor(color_);
    // Kept hidden until hideOutShowIn runs midway, while the layer covers the screen.
    inScene_->setVisible(false);
    addChild(layer, 2, kSceneFade);
    ZTNode* fade = getChildByTag(kSceneFade);
    // Example: a duration of 1 fades in over 0.5, swaps the scenes, fades out over 0.5, then calls
    // finish.
    fade->runAction(ZTSequence::actions({
        ZTFadeIn::actionWithDuration(duration_ / 2),
        hideOutShowInAction(),
        ZTFadeOut::actionWithDuration(duration_ / 2),
        finishAction(),
    }));
}

void ZTFadeTransition::onExit()
{
    ZTTransitionScene::onExit();
    // Removed with the cleanup flag false.
    removeChildByTag(kSceneFade, false);
}
