// Program entry: finds the game's resources beside the executable and hands control to the
// platform's application with the engine demonstration until the game's own application
// delegate takes its place.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "view/EAGLView.h"
#include "ZTAutoreleasePool.h"
#include "ZTDirector.h"
#include "ZTActionWrappers.h"
#include "ZTAnimate.h"
#include "ZTNodeIntervalActions.h"
#include "ZTLabel.h"
#include "ZTLayer.h"
#include "ZTParticleExamples.h"
#include "ZTScene.h"
#include "ZTSprite.h"
#include "ZTSpriteFrame.h"
#include "ZTTextureCache.h"
#include "platform/Application.h"
#include "platform/ResourceBundle.h"
#include "platform/RunLoop.h"
#include "platform/SystemInfo.h"

namespace {

// The engine at work on the game's own pictures: a turning Earth under a ring of ships that
// the player turns by holding either half of the screen, a flapping alien, a title in the
// system font, and a burst of particles at every touch.
class DemoLayer : public ZTNodeCreator<DemoLayer, ZTLayer> {
public:
    bool init() override
    {
        if (!ZTLayer::init()) return false;
        isTouchEnabled_ = true;
        // Every picture is loaded first, so a missing one (which the texture cache reports)
        // ends the demonstration instead of leaving a sprite out.
        for (const char* file : {"bg_game.png", "earth01.png", "ship01.png", "alien01and02_map.png"})
            if (!ZTTextureCache::sharedTextureCache()->addImage(file)) return false;

        ZTSprite* backdrop = ZTSprite::spriteWithFile("bg_game.png");
        backdrop->setPosition({240, 160});
        backdrop->setColor({110, 130, 210});
        addChild(backdrop, -1);

        ZTSprite* earth = ZTSprite::spriteWithFile("earth01.png");
        earth->setPosition({240, 184});
        earth->runAction(ZTRepeatForever::actionWithAction(ZTRotateBy::actionWithDuration(30.0f, 360.0f)));
        addChild(earth);

        ring_ = ZTNode::node();
        ring_->setPosition({240, 184});
        addChild(ring_);
        for (int i = 0; i < 4; ++i) {
            ZTSprite* ship = ZTSprite::spriteWithFile("ship01.png");
            ship->setRotation(90.0f * i);
            ring_->addChild(ship);
        }

        ZTTexture2D* aliens = ZTTextureCache::sharedTextureCache()->addImage("alien01and02_map.png");
        ZTAnimation* flap = ZTAnimation::animationWithName("flap", 0.08f);
        for (int i = 0; i < 8; ++i) flap->addFrameWithTexture(aliens, {{46.0f * i, 0}, {46, 37}});
        ZTSprite* alien = ZTSprite::spriteWithTexture(aliens, {{0, 0}, {46, 37}});
        alien->setPosition({90, 250});
        alien->runAction(ZTRepeatForever::actionWithAction(ZTAnimate::actionWithAnimation(flap, false)));
        addChild(alien);

        ZTLabel* title = ZTLabel::labelWithString("Hold left or right to turn the ships, tap for a burst", "Verdana", 14);
        title->setPosition({240, 24});
        addChild(title);

        scheduleUpdate();
        return true;
    }

    void update(float dt) override { ring_->setRotation(ring_->rotation() + turning_ * 120.0f * dt); }

    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent*) override
    {
        ZTTouch* touch = touches->anyObject();
        const CGPoint p = ZTDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
        // Left half turns the ring counter-clockwise, right half clockwise.
        turning_ = p.x < 240 ? -1.0f : 1.0f;
        ZTParticleExplosion* burst = ZTParticleExplosion::node();
        burst->setPosition(p);
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, 5);
    }

    void ztTouchesEnded(ZTTouchSet*, ZTEvent*) override { turning_ = 0; }
    void ztTouchesCancelled(ZTTouchSet*, ZTEvent*) override { turning_ = 0; }

private:
    ZTNode* ring_ = nullptr;
    float turning_ = 0;
};

class DemoDelegate : public platform::ApplicationDelegate {
public:
    void applicationDidFinishLaunching() override
    {
        platform::RunLoop::main().setPassObserver([] { ZTAutoreleasePool::current().drain(); });
        view_ = EAGLView::viewWithFrame({{0, 0}, {320, 480}});
        if (!view_) {
            // The platform has said why.
            platform::Application::shared().terminate(EXIT_FAILURE);
            return;
        }
        view_->layoutSubviews();
        view_->showWindow();
        platform::Application::shared().setTouchHandler([this](const platform::TouchSample& s) { view_->handleTouchSample(s); });
        if (!ZTDirector::setDirectorType(kZTDirectorTypeDisplayLink)) ZTDirector::setDirectorType(kZTDirectorTypeTimer);
        ZTDirector* director = ZTDirector::sharedDirector();
        director->setOpenGLView(view_);
        director->setDeviceOrientation(kZTDeviceOrientationLandscapeLeft);
        director->setAnimationInterval(1.0f / 30);
        DemoLayer* layer = DemoLayer::node();
        if (!layer) {
            platform::Application::shared().terminate(EXIT_FAILURE);
            return;
        }
        ZTScene* scene = ZTScene::node();
        scene->addChild(layer);
        director->runWithScene(scene);
    }
    void applicationWillResignActive() override { ZTDirector::sharedDirector()->pause(); }
    void applicationDidBecomeActive() override { ZTDirector::sharedDirector()->resume(); }
    void applicationWillTerminate() override
    {
        // Nothing to end when launching stopped before the director was made.
        if (ZTDirector::hasSharedDirector()) ZTDirector::sharedDirector()->end();
    }

private:
    Ref<EAGLView> view_;
};

// Pictures every build of the game has; a folder without them is not the game's.
const std::vector<std::string> kRequiredResources = {"Default.png", "bg_game.png"};

// "a", "a and b", "a, b and c" (with `last` = " and ").
std::string listed(const std::vector<std::string>& items, const char* last)
{
    std::string list;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) list += i + 1 == items.size() ? last : ", ";
        list += items[i];
    }
    return list;
}

// The resources beside the executable: "Resources" in its own folder (a build tree links the
// source tree's there), or the installed layout's data folder.
bool findResources()
{
    const platform::ResourceSearch search = platform::findResourceFolder(
        platform::executableFolder(), {"Resources", ZT_INSTALLED_RESOURCES}, kRequiredResources);
    if (search.folder.empty()) {
        std::fprintf(stderr, "%s: cannot find the game's pictures (%s) in %s\n", platform::Application::name(),
                     listed(kRequiredResources, " and ").c_str(), listed(search.searched, " or ").c_str());
        return false;
    }
    platform::ResourceBundle::mainBundle().setResourcePath(search.folder);
    return true;
}

}  // namespace

int main()
{
    if (!findResources()) return EXIT_FAILURE;
    ZTAutoreleasePool pool;
    DemoDelegate delegate;
    return platform::Application::shared().run(delegate);
}
