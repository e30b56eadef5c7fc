/*
 * Tests of the director's scene lifecycle, touch dispatch, orientation conversions, colour layers
 * and frame drivers, run through a GameHarness whose clock the tests advance and whose frame
 * buffer they read back. Every StageScene and TouchLayer appends "name.phase" strings to one
 * global events vector, cleared in SetUp, so tests assert the exact order of enter, exit, cleanup,
 * tick and draw calls; drawsIn filters that log down to draws. The driver tests at the end pick a
 * director type themselves and afterwards purge the shared director and reset the main run loop so
 * later tests start clean.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/StageScene.h"
#include "view/ZTTouch.h"
#include "ZTAutoreleasePool.h"
#include "ZTDirectorDrivers.h"
#include "ZTLayer.h"
#include "ZTScene.h"
#include "ZTScheduler.h"
#include "ZTTouchDispatcher.h"
#include "platform/RunLoop.h"

namespace {

// Global so both StageScene::named and TouchLayer can append to it; the driver tests outside the
// fixture also use it and clear it themselves.
std::vector<std::string> events;

StageScene* stage(const std::string& name) { return StageScene::named(name, events); }

// A touch-enabled layer that records the phases it sees.
class TouchLayer : public ZTLayer {
public:
    static TouchLayer* make(const std::string& name)
    {
        TouchLayer* layer = ztCreate<TouchLayer>(&TouchLayer::init);
        layer->name = name;
        // Sets the flag directly so registration with the dispatcher happens when the layer enters
        // the stage, not at creation.
        layer->isTouchEnabled_ = true;
        return layer;
    }
    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent*) override
    {
        events.push_back(name + ".began");
        if (onBegan) onBegan(touches->anyObject());
    }
    std::string name;
    std::function<void(ZTTouch*)> onBegan;
};

class ZTDirectorTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    std::vector<std::string> drawsIn(const std::vector<std::string>& log) const
    {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.size() > 5 && e.compare(e.size() - 5, 5, ".draw") == 0) out.push_back(e);
        return out;
    }
    ZTAutoreleasePool pool;
    GameHarness harness;
};

TEST_F(ZTDirectorTest, FirstSceneEntersInTheFirstFrame)
{
    harness.run(stage("A"));
    EXPECT_EQ(events, (std::vector<std::string>{"A.enter", "A.didFinish", "A.draw"}));
}

TEST_F(ZTDirectorTest, ReplaceFromATimerDrawsTheNewSceneInTheSameFrame)
{
    StageScene* a = stage("A");
    Ref<StageScene> b(stage("B"), kZTRetain);
    harness.run(a);
    // Clearing the hook first makes the replacement happen only once even if the timer fires
    // again.
    a->onTick = [&] {
        a->onTick = nullptr;
        harness.director()->replaceScene(b);
    };
    a->schedule(zt_selector(StageScene, tick));
    events.clear();
    harness.step();
    // A replace requested from a timer is applied inside the same step: A exits and is cleaned up,
    // then B enters and is the scene drawn.
    EXPECT_EQ(events, (std::vector<std::string>{"A.tick", "A.exit", "A.cleanup", "B.enter", "B.didFinish", "B.draw"}));
}

TEST_F(ZTDirectorTest, ReplaceFromATouchTakesEffectInTheNextFrame)
{
    StageScene* a = stage("A");
    Ref<StageScene> b(stage("B"), kZTRetain);
    TouchLayer* layer = TouchLayer::make("L");
    layer->onBegan = [&](ZTTouch*) { harness.director()->replaceScene(b); };
    a->addChild(layer);
    harness.run(a);
    events.clear();
    harness.touchBegan({100, 100});
    // The touch only logs the layer's began; the replacement waits for a frame.
    EXPECT_EQ(events, std::vector<std::string>{"L.began"});
    harness.step();
    // The next frame draws B, and A is not drawn at all.
    EXPECT_EQ(drawsIn(events), std::vector<std::string>{"B.draw"});
}

TEST_F(ZTDirectorTest, PushThenPopExitsWithoutCleanupAndReentersTheSceneBelow)
{
    harness.run(stage("A"));
    events.clear();
    harness.director()->pushScene(stage("B"));
    harness.step();
    // A push exits A without cleanup, so A can later be entered again.
    EXPECT_EQ(events, (std::vector<std::string>{"A.exit", "B.enter", "B.didFinish", "B.draw"}));
    events.clear();
    harness.director()->popScene();
    harness.step();
    EXPECT_EQ(events, (std::vector<std::string>{"B.exit", "A.enter", "A.didFinish", "A.draw"}));
}

TEST_F(ZTDirectorTest, PoppingTheLastSceneEndsTheDirector)
{
    harness.run(stage("A"));
    events.clear();
    harness.director()->popScene();
    // Popping the only scene exits and cleans up at once, with no frame step needed.
    EXPECT_EQ(events, (std::vector<std::string>{"A.exit", "A.cleanup"}));
    EXPECT_EQ(harness.director()->runningScene(), nullptr);
    EXPECT_EQ(harness.director()->sceneStackCount(), 0u);
}

TEST_F(ZTDirectorTest, PausedFramesDrawButDoNotTickAndResumeMeasuresFromResume)
{
    StageScene* a = stage("A");
    harness.run(a);
    a->schedule(zt_selector(StageScene, tick));
    harness.step();
    ASSERT_EQ(a->ticks.size(), 1u);
    harness.director()->pause();
    // Pausing lowers the frame rate to one frame every 0.25 seconds.
    EXPECT_DOUBLE_EQ(harness.director()->animationInterval(), 0.25);
    events.clear();
    // Three paused frames of 0.25 s each: draws only, no ticks.
    harness.steps(3, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"A.draw", "A.draw", "A.draw"}));
    harness.clock().advanceSeconds(10);
    harness.director()->resume();
    EXPECT_DOUBLE_EQ(harness.director()->animationInterval(), 1.0 / 30);
    harness.step(0.05f);
    EXPECT_NEAR(harness.director()->dt(), 0.05f, 1e-4);
    // Ten seconds passed before resume, yet the tick gets 0.05, not 10.05: resume restarts the
    // time measurement.
    EXPECT_NEAR(a->ticks.back(), 0.05f, 1e-4);
}

// A picture put on screen before a scene runs (the launch picture while the game loads).
TEST_F(ZTDirectorTest, ANodeDrawnNowIsShownAloneWithoutATickOrASceneChange)
{
    StageScene* a = stage("A");
    harness.run(a);
    a->schedule(zt_selector(StageScene, tick));
    harness.step();
    StageScene* b = stage("B");
    harness.director()->replaceScene(b);  // waiting for the next frame
    events.clear();
    // Kept to check that drawing the node now leaves the frame delta alone.
    const float dt = harness.director()->dt();

    ZTColorLayer* red = ZTColorLayer::layerWithColor({255, 0, 0, 255}, 40, 40);
    red->setPosition({400, 260});
    harness.clock().advanceSeconds(1);
    harness.director()->drawNodeNow(red);
    EXPECT_TRUE(events.empty()) << testing::PrintToString(events);  // nothing ticked, entered or drawn
    EXPECT_EQ(harness.director()->runningScene(), a);
    // The delta is unchanged although a second of clock time passed.
    EXPECT_EQ(harness.director()->dt(), dt);
    EXPECT_GE(harness.pixelAt(420, 280).r, 248);   // the node, turned to the orientation
    EXPECT_LE(harness.pixelAt(100, 100).r, 8);     // on a cleared frame
    EXPECT_LE(harness.pixelAt(100, 100).g, 8);

    harness.step();
    EXPECT_EQ(harness.director()->runningScene(), b);
    // The one second spent around drawNodeNow plus the default step of 1/30 reaches the tick, so
    // drawNodeNow did not move the last-frame timestamp.
    EXPECT_NEAR(a->ticks.back(), 1 + 1.0f / 30, 1e-4);  // the next frame counts the time since the last
}

TEST_F(ZTDirectorTest, ThirtyFramesOfAThirtiethMakeASecondForTheClockAndASecondTimer)
{
    StageScene* a = stage("A");
    harness.run(a);
    a->schedule(zt_selector(StageScene, tick), 1.0f);
    harness.step();  // arms the timer
    const int64_t armed = harness.clock().now().toMicroseconds();
    for (size_t second = 1; second <= 3; ++second) {
        // After 29 steps of 1/30 the one-second timer has not fired; the 30th brings it to 1.0.
        harness.steps(29);
        EXPECT_EQ(a->ticks.size(), second - 1);
        harness.step();
        ASSERT_EQ(a->ticks.size(), second);
        EXPECT_NEAR(a->ticks.back(), 1.0f, 1e-5);
        // The clock has advanced exactly one million microseconds per simulated second.
        EXPECT_EQ(harness.clock().now().toMicroseconds() - armed, int64_t(second) * 1000000);
    }
}

TEST_F(ZTDirectorTest, BackwardsClockAndRequestedZeroGiveDtZero)
{
    harness.run(stage("A"));
    // A backwards clock clamps the delta to zero rather than giving a negative one.
    harness.step(-5.0f);
    EXPECT_EQ(harness.director()->dt(), 0.0f);
    // The zero request covers only the next frame; the following 0.5 s frame is measured normally.
    harness.director()->setNextDeltaTimeZero(true);
    harness.step(0.5f);
    EXPECT_EQ(harness.director()->dt(), 0.0f);
    harness.step(0.5f);
    EXPECT_NEAR(harness.director()->dt(), 0.5f, 1e-5);
}

TEST_F(ZTDirectorTest, LandscapeOrientationSizesAndConversions)
{
    ZTDirector* director = harness.director();
    // The window is landscape while the display reports its portrait size.
    EXPECT_EQ(director->winSize(), (CGSize{480, 320}));
    EXPECT_EQ(director->displaySize(), (CGSize{320, 480}));
    // In landscape left, view (x, y) maps to GL (y, x), so (10, 20) becomes (20, 10).
    EXPECT_EQ(director->convertToGL({10, 20}), (CGPoint{20, 10}));
    EXPECT_EQ(director->convertToUI({20, 10}), (CGPoint{10, 20}));
    struct Case {
        ZTDeviceOrientation orientation;
        CGPoint gl;
    } cases[] = {{kZTDeviceOrientationPortrait, {10, 460}},
                 {kZTDeviceOrientationPortraitUpsideDown, {310, 20}},
                 {kZTDeviceOrientationLandscapeRight, {460, 310}},
                 {static_cast<ZTDeviceOrientation>(7), {0, 0}}};  // unknown: logged, no turn
    for (const Case& c : cases) {
        director->setDeviceOrientation(c.orientation);
        EXPECT_EQ(director->convertToGL({10, 20}), c.gl) << "orientation " << c.orientation;
    }
    // Restores the harness's default orientation for later tests.
    director->setDeviceOrientation(kZTDeviceOrientationLandscapeLeft);
}

TEST_F(ZTDirectorTest, NodesConvertTouchesAndWindowPointsThroughTheOrientation)
{
    ZTNode* node = ZTNode::node();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition({100, 50});  // its origin lands at (80, 40) in GL space
    Ref<ZTTouch> touch(new ZTTouch, kZTAdopt);
    touch->begin(harness.view(), {45, 90}, 1, 0);  // view (45, 90) is GL (90, 45)
    // GL (90, 45) minus the origin (80, 40) is (10, 5); the AR form also subtracts the anchor in
    // pixels (20, 10), giving (−10, −5).
    EXPECT_EQ(node->convertTouchToNodeSpace(touch), (CGPoint{10, 5}));
    EXPECT_EQ(node->convertTouchToNodeSpaceAR(touch), (CGPoint{-10, -5}));
    // Node point (10, 5) maps back through the origin and the landscape turn to the view point
    // (45, 90).
    EXPECT_EQ(node->convertToWindowSpace({10, 5}), (CGPoint{45, 90}));
}

TEST_F(ZTDirectorTest, SceneAndLayerFillTheLandscapeWindow)
{
    ZTScene* scene = ZTScene::node();
    // A scene takes the window size with its anchor in pixels at the centre, yet does not position
    // relative to that anchor.
    EXPECT_EQ(scene->contentSize(), (CGSize{480, 320}));
    EXPECT_EQ(scene->anchorPointInPixels(), (CGPoint{240, 160}));
    EXPECT_FALSE(scene->isRelativeAnchorPoint());
    ZTLayer* layer = ZTLayer::node();
    EXPECT_EQ(layer->boundingBox(), (CGRect{{0, 0}, {480, 320}}));
}

TEST_F(ZTDirectorTest, ColourLayersDrawWhatThePlayerSeesAndRestoreTheBlend)
{
    ZTScene* scene = ZTScene::node();
    scene->addChild(ZTColorLayer::layerWithColor({255, 255, 255, 255}));
    // Covers only the left half of the window, 240 of its 480 points.
    ZTColorLayer* half = ZTColorLayer::layerWithColor({0, 0, 0, 128}, 240, 320);
    scene->addChild(half);
    ZTColorLayer* red = ZTColorLayer::layerWithColor({255, 0, 0, 255}, 40, 40);
    red->setPosition({400, 260});
    scene->addChild(red);
    harness.run(scene);

    // x = 300 lies right of the half-black layer, so only white is there.
    const ztColor4B white = harness.pixelAt(300, 100);
    EXPECT_GE(white.r, 248);
    const ztColor4B grey = harness.pixelAt(100, 100);  // white under half-transparent black
    // White under black at alpha 128 comes to about 255 × (1 − 128/255) ≈ 127.
    EXPECT_NEAR(grey.r, 127, 6);
    EXPECT_NEAR(grey.g, 127, 6);
    const ztColor4B redPixel = harness.pixelAt(420, 280);
    EXPECT_GE(redPixel.r, 248);
    EXPECT_LE(redPixel.g, 8);

    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    // After drawing, the blend function is back to GL_ONE, GL_ONE_MINUS_SRC_ALPHA.
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(ZTDirectorTest, LayersRegisterForTouchesOnlyWhileOnStage)
{
    StageScene* a = stage("A");
    TouchLayer* parent = TouchLayer::make("parent");
    TouchLayer* child = TouchLayer::make("child");
    parent->addChild(child);
    ZTLayer* quiet = ZTLayer::node();
    quiet->setIsTouchEnabled(true);  // not running: registers at its next onEnter
    a->addChild(parent);
    a->addChild(quiet);
    harness.run(a);
    events.clear();
    harness.touchBegan({50, 50});
    // The child registered after its parent, so it sees the touch first.
    EXPECT_EQ(events, (std::vector<std::string>{"child.began", "parent.began"}));
    EXPECT_EQ(quiet->retainCount(), 3u);  // parent scene, autorelease pool, dispatcher

    harness.director()->pushScene(stage("B"));
    harness.step();
    events.clear();
    harness.touchBegan({50, 50});
    // Pushing B exits A, and its layers unregister, so no one receives the touch.
    EXPECT_TRUE(events.empty());
}

TEST_F(ZTDirectorTest, MultiplexLayerShowsOneLayerAtATime)
{
    ZTLayer* first = ZTLayer::node();
    ZTLayer* second = ZTLayer::node();
    ZTMultiplexLayer* multiplex = ZTMultiplexLayer::layerWithLayers({first, second});
    // The first layer is shown at creation.
    EXPECT_EQ(first->parent(), multiplex);
    multiplex->switchTo(1);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), multiplex);
    Ref<ZTLayer> keep(second, kZTRetain);
    multiplex->switchToAndReleaseMe(0);
    // switchToAndReleaseMe dropped the multiplexer's reference to layer 1.
    EXPECT_EQ(second->retainCount(), 2u);  // ours and the pool's: the multiplexer let go
    // Switching back to a released layer is a fatal assertion.
    EXPECT_DEATH(multiplex->switchTo(1), "switchToAndReleaseMe");
    // Index 2 is past the two layers.
    EXPECT_DEATH(multiplex->switchTo(2), "Invalid index in MultiplexLayer switchTo message");
}

TEST(ZTDirectorDrivers, DisplayLinkPacesBySixtiethsAndNeverRunsTwice)
{
    ZTAutoreleasePool pool;
    platform::ManualClock clock;
    // Installing the manual clock globally makes the run loop's timing depend only on runOnce
    // advancing it.
    platform::setClock(&clock);
    platform::RunLoop& loop = platform::RunLoop::main();
    loop.reset();
    ZTDirector::purgeSharedDirector();
    ASSERT_TRUE(ZTDirector::setDirectorType(kZTDirectorTypeDisplayLink));
    auto* director = static_cast<ZTDisplayLinkDirector*>(ZTDirector::sharedDirector());
    struct Case {
        double interval;
        int refreshes;
    } cases[] = {{1.0 / 30, 2}, {1.0 / 60, 1}, {0.25, 15}, {1.0 / 120, 1}};
    for (const Case& c : cases) {
        director->setAnimationInterval(c.interval);
        EXPECT_EQ(director->frameInterval(), c.refreshes) << c.interval;
        EXPECT_FALSE(director->isAnimating());  // storing the interval does not start it
    }
    director->setAnimationInterval(1.0 / 30);
    director->runWithScene(ZTScene::node());
    director->startAnimation();  // a second start replaces the first link
    int frames = 0;
    const double start = clock.now().toSeconds();
    while (clock.now().toSeconds() - start < 1.0 + 1e-3) {
        // A frame is counted whenever runOnce reports that it ran something; thirty over one
        // simulated second shows the second start left only one link firing.
        if (loop.runOnce(1)) ++frames;
    }
    EXPECT_EQ(frames, 30);
    director->end();
    // end also stops the display link.
    EXPECT_FALSE(director->isAnimating());
    ZTDirector::purgeSharedDirector();
    loop.reset();
    platform::setClock(nullptr);
}

TEST(ZTDirectorDriversDeathTest, TimerDriverStartedTwiceAsserts)
{
    ZTDirector::purgeSharedDirector();
    ASSERT_TRUE(ZTDirector::setDirectorType(kZTDirectorTypeTimer));
    ZTDirector* director = ZTDirector::sharedDirector();
    director->startAnimation();
    // Unlike the display link driver, the timer driver treats a second start as fatal.
    EXPECT_DEATH(director->startAnimation(), "animationTimer must be nil. Calling startAnimation twice?");
    director->stopAnimation();
    ZTDirector::purgeSharedDirector();
    platform::RunLoop::main().reset();
}

TEST(ZTDirectorDrivers, ThreadedDriverDrawsOnTheMainThread)
{
    ZTAutoreleasePool pool;
    platform::RunLoop::main().reset();
    ZTDirector::purgeSharedDirector();
    ASSERT_TRUE(ZTDirector::setDirectorType(kZTDirectorTypeThreadedFast));
    ZTDirector* director = ZTDirector::sharedDirector();
    StageScene* scene = stage("T");
    events.clear();
    director->runWithScene(scene);
    director->startAnimation();  // one worker only
    // Pumps the main loop in 2 ms slices, at most 2000 times, until enter, didFinish and two draws
    // have been logged.
    for (int i = 0; i < 2000 && events.size() < 4; ++i) platform::RunLoop::main().runOnce(0.002);
    EXPECT_GE(events.size(), 4u);  // enter, didFinish, then draws, all on this thread
    director->stopAnimation();
    ZTDirector::purgeSharedDirector();
    // The threaded driver also leaves state in the shared scheduler, so it is purged too.
    ZTScheduler::purgeSharedScheduler();
    platform::RunLoop::main().reset();
}

}  // namespace
