// Every transition class, one table: each runs from a scene to another with a fixed frame time,
// hands over to the incoming scene and leaves nothing behind; a scene request made during it
// waits for the hand-over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "TransitionTable.h"
#include "TransitionTestSupport.h"
#include "ZTActionManager.h"
#include "ZTDirector.h"
#include "ZTIntervalAction.h"

namespace {

using namespace transition_test;

constexpr float kDuration = 0.5f;


class ZTTransitionFamilyTest : public TransitionTest, public ::testing::WithParamInterface<TransitionCase> {
protected:
    // A scene the transition ran on is back in its plain state.
    static void expectReset(ZTScene* scene)
    {
        EXPECT_TRUE(scene->visible());
        EXPECT_EQ(scene->position(), CGPointZero);
        EXPECT_FLOAT_EQ(scene->scaleX(), 1);
        EXPECT_FLOAT_EQ(scene->scaleY(), 1);
        EXPECT_FLOAT_EQ(scene->rotation(), 0);
        EXPECT_FALSE(scene->camera()->dirty());
        EXPECT_TRUE(!scene->grid() || !scene->grid()->active());
    }
    // Nobody but the caller holds the transition once the pool is drained: no action or timer
    // kept it.
    void expectReleased(const Ref<ZTTransitionScene>& transition)
    {
        pool.drain();
        EXPECT_EQ(transition->retainCount(), 1u);
        EXPECT_FALSE(transition->isRunning());
        EXPECT_EQ(ZTActionManager::sharedManager()->numberOfRunningActionsInTarget(transition.get()), 0u);
    }
    // Scene A running, the transition to B part of the way through, C made for a later request.
    std::pair<Ref<StageScene>, Ref<StageScene>> partWayFromAToB()
    {
        StageScene* a = makeScene("A", kRed);
        Ref<StageScene> b(makeScene("B", kBlue), kZTRetain);
        Ref<StageScene> c(makeScene("C", kGreen), kZTRetain);
        harness.run(a);
        harness.director()->replaceScene(GetParam().make(kDuration, b.get()));
        harness.steps(8, kFrame);
        return {b, c};
    }
};

TEST_P(ZTTransitionFamilyTest, RunsFromOneSceneToTheOtherAndHandsOver)
{
    StageScene* a = makeScene("A", kRed);
    Ref<StageScene> keepA(a, kZTRetain);
    Ref<StageScene> b(makeScene("B", kBlue), kZTRetain);
    harness.run(a);

    Ref<ZTTransitionScene> transition(GetParam().make(kDuration, b.get()), kZTRetain);
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->outScene(), a);
    EXPECT_EQ(transition->inSceneOnTop(), GetParam().inSceneOnTop);
    EXPECT_FALSE(ZTTouchDispatcher::sharedDispatcher()->dispatchEvents());
    harness.director()->replaceScene(transition);

    events.clear();
    harness.step(kFrame);
    EXPECT_EQ(harness.director()->runningScene(), transition.get());
    EXPECT_EQ(without(".draw"), std::vector<std::string>{"B.enter"});
    EXPECT_FALSE(touchReaches("A"));

    events.clear();
    const int frames = stepUntilRunning(b);
    // Installed in the first frame, primed in the second, then 0.5 s of 1/32 s steps.
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(without(".draw"), (std::vector<std::string>{"A.exit", "B.didFinish", "A.cleanup"}));
    EXPECT_TRUE(has("B.draw"));
    expectReset(b);
    EXPECT_EQ(ZTActionManager::sharedManager()->numberOfRunningActionsInTarget(a), 0u);
    EXPECT_EQ(ZTActionManager::sharedManager()->numberOfRunningActionsInTarget(b.get()), 0u);
    expectReleased(transition);

    harness.step(kFrame);
    EXPECT_GT(centre().b, 240);
    EXPECT_LT(centre().r, 16);
    EXPECT_TRUE(ZTTouchDispatcher::sharedDispatcher()->dispatchEvents());
    EXPECT_TRUE(touchReaches("B"));
    EXPECT_FALSE(has("A.touch"));
}

TEST_P(ZTTransitionFamilyTest, SceneRequestedDuringItWaitsForTheHandOver)
{
    const auto [b, c] = partWayFromAToB();
    harness.director()->replaceScene(c);
    EXPECT_EQ(harness.director()->deferredSceneRequestCount(), 1u);

    events.clear();
    ASSERT_GT(stepUntilRunning(b), 0);
    EXPECT_EQ(without(".draw"), (std::vector<std::string>{"A.exit", "B.didFinish", "A.cleanup"}));
    events.clear();
    harness.step(kFrame);
    EXPECT_EQ(harness.director()->runningScene(), c.get());
    EXPECT_EQ(without(".draw"), (std::vector<std::string>{"B.exit", "B.cleanup", "C.enter", "C.didFinish"}));
    EXPECT_GT(centre().g, 240);
    EXPECT_TRUE(touchReaches("C"));
}

// A transition of the same kind asked for meanwhile starts from the scene the first one hands
// over to, once it has.
TEST_P(ZTTransitionFamilyTest, TransitionRequestedDuringItStartsAfterTheHandOver)
{
    const auto [b, c] = partWayFromAToB();
    Ref<ZTTransitionScene> second(GetParam().make(kDuration, c.get()), kZTRetain);
    EXPECT_EQ(second->outScene(), b.get());
    harness.director()->replaceScene(second);
    EXPECT_EQ(harness.director()->deferredSceneRequestCount(), 1u);

    ASSERT_GT(stepUntilRunning(b), 0);
    events.clear();
    harness.step(kFrame);
    EXPECT_EQ(harness.director()->runningScene(), second.get());
    EXPECT_EQ(without(".draw"), std::vector<std::string>{"C.enter"});
    EXPECT_FALSE(ZTTouchDispatcher::sharedDispatcher()->dispatchEvents());

    events.clear();
    ASSERT_GT(stepUntilRunning(c), 0);
    EXPECT_EQ(without(".draw"), (std::vector<std::string>{"B.exit", "C.didFinish", "B.cleanup"}));
    expectReset(c);
    expectReleased(second);
    harness.step(kFrame);
    EXPECT_GT(centre().g, 240);
    EXPECT_TRUE(touchReaches("C"));
}

// A transition run while no scene runs has no outgoing scene; it still ends.
TEST_P(ZTTransitionFamilyTest, EndsWithoutAnOutgoingScene)
{
    Ref<StageScene> b(makeScene("B", kBlue), kZTRetain);
    Ref<ZTTransitionScene> transition(GetParam().make(kDuration, b.get()), kZTRetain);
    EXPECT_EQ(transition->outScene(), nullptr);
    harness.run(transition);
    ASSERT_GT(stepUntilRunning(b), 0);
    expectReset(b);
    expectReleased(transition);
    harness.step(kFrame);
    EXPECT_GT(centre().b, 240);
    EXPECT_TRUE(touchReaches("B"));
}

// The motions of a few transitions, with a 1 s duration: at frame 2 + k the actions have
// run k / 32 s.
class ZTTransitionMotionTest : public TransitionTest {
protected:
    // Runs A (after whatever ran), starts the transition to B and steps to `seconds` into its
    // actions.
    ZTTransitionScene* start(ZTTransitionScene* (*make)(float, ZTScene*), float seconds)
    {
        runA();
        return startFromA(make, seconds);
    }
    void runA()
    {
        a = makeScene("A", kRed);
        b = Ref<StageScene>(makeScene("B", kBlue), kZTRetain);
        if (harness.director()->runningScene()) {
            harness.director()->replaceScene(a);
            harness.step(kFrame);
        } else {
            harness.run(a);
        }
    }
    ZTTransitionScene* startFromA(ZTTransitionScene* (*make)(float, ZTScene*), float seconds)
    {
        // B's actions are stepped before A's: a shared action would show in either order.
        b->runAction(ZTDelayTime::actionWithDuration(10));
        ZTTransitionScene* transition = make(1.0f, b.get());
        harness.director()->replaceScene(transition);
        harness.steps(2 + static_cast<int>(std::lround(seconds * 32)), kFrame);
        return transition;
    }
    template <class T>
    T* startAndRun(float seconds)
    {
        return static_cast<T*>(start(plain<T>, seconds));
    }
    StageScene* a = nullptr;
    Ref<StageScene> b;
    const float w = 480;
};

TEST_F(ZTTransitionMotionTest, MoveInFromTheLeftEasesOut)
{
    startAndRun<ZTMoveInLTransition>(0.5f);
    EXPECT_NEAR(b->position().x, -w * (1 - std::sqrt(0.5f)), 0.01f);
    EXPECT_EQ(a->position(), CGPointZero);
}

TEST_F(ZTTransitionMotionTest, SlideInFromTheLeftKeepsBothScenesHalfAPointOverlapped)
{
    startAndRun<ZTSlideInLTransition>(0.25f);
    EXPECT_GT(a->position().x, 100);
    EXPECT_NEAR(a->position().x - b->position().x, w - 0.5f, 0.001f);
    events.clear();
    harness.step(kFrame);
    EXPECT_EQ(without(".touch"), (std::vector<std::string>{"B.draw", "A.draw"}));
}

TEST_F(ZTTransitionMotionTest, RotoZoomTurnsTheOutgoingSceneAwayThenTheIncomingOneBack)
{
    startAndRun<ZTRotoZoomTransition>(0.5f);
    EXPECT_NEAR(a->scaleX(), 0.001f, 1e-6f);
    EXPECT_NEAR(a->rotation(), 720, 0.01f);
    EXPECT_NEAR(b->scaleX(), 0.001f, 1e-6f);
    EXPECT_FLOAT_EQ(b->rotation(), 0);
    harness.steps(8, kFrame);  // 0.75 s
    EXPECT_NEAR(b->scaleX(), 0.5005f, 1e-4f);
    EXPECT_NEAR(b->rotation(), -360, 0.01f);
}

// Each scene jumps with its own action: the outgoing scene lands at (-w, 0) when the incoming
// one, whose actions run first here, starts its jump from (w, 0).
TEST_F(ZTTransitionMotionTest, JumpZoomGivesEachSceneItsOwnJump)
{
    startAndRun<ZTJumpZoomTransition>(0.5f);
    EXPECT_NEAR(a->position().x, -w, 0.01f);
    EXPECT_NEAR(a->position().y, 0, 0.01f);
    EXPECT_NEAR(a->scaleX(), 0.5f, 1e-6f);
    EXPECT_NEAR(b->position().x, w, 0.01f);
    harness.steps(4, kFrame);  // half its jump
    EXPECT_NEAR(b->position().x, w / 2, 0.01f);
    EXPECT_NEAR(a->position().x, -w, 0.01f);
    harness.steps(4, kFrame);  // landed; now it grows
    EXPECT_NEAR(b->position().x, 0, 0.01f);
    EXPECT_NEAR(b->scaleX(), 0.5f, 1e-6f);
}

// Each side transition starts the incoming scene off the side it names and, eased out with
// rate 2, has come √0.5 of the way at the half point; the slide-ins push the outgoing scene
// along with it.
TEST_F(ZTTransitionMotionTest, SideTransitionsComeInFromTheSideTheyName)
{
    struct Case {
        const char* name;
        CGPoint start;
        bool pushesOut;
    };
    const float sw = w - 0.5f, sh = 320 - 0.5f;
    const Case cases[] = {
        {"MoveInL", {-w, 0}, false},   {"MoveInR", {w, 0}, false},    {"MoveInT", {0, 320}, false},
        {"MoveInB", {0, -320}, false}, {"SlideInL", {-sw, 0}, true},  {"SlideInR", {sw, 0}, true},
        {"SlideInT", {0, sh}, true},   {"SlideInB", {0, -sh}, true},
    };
    const float k = std::sqrt(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(transitionNamed(c.name).make, 0);
        EXPECT_NEAR(b->position().x, c.start.x, 0.01f);
        EXPECT_NEAR(b->position().y, c.start.y, 0.01f);
        harness.steps(16, kFrame);
        EXPECT_NEAR(b->position().x, c.start.x * (1 - k), 0.01f);
        EXPECT_NEAR(b->position().y, c.start.y * (1 - k), 0.01f);
        const float out = c.pushesOut ? -k : 0;
        EXPECT_NEAR(a->position().x, c.start.x * out, 0.01f);
        EXPECT_NEAR(a->position().y, c.start.y * out, 0.01f);
        ASSERT_GT(stepUntilRunning(b.get()), 0);
    }
}

// The scales, anchors and visibility the transitions start the scenes with.
TEST_F(ZTTransitionMotionTest, ScenesStartInTheStateTheirTransitionSets)
{
    struct Case {
        const char* name;
        float inScale;
        CGPoint inAnchor;
        bool inVisible;
        CGPoint outAnchor;
    };
    // A scene's own anchor is its centre too.
    const CGPoint centre{0.5f, 0.5f};
    const Case cases[] = {
        {"RotoZoom", 0.001f, centre, true, centre},
        {"JumpZoom", 0.5f, centre, true, centre},
        {"ShrinkGrow", 0.001f, {2.0f / 3, 0.5f}, true, {1.0f / 3, 0.5f}},
        {"FlipX1", 1, centre, false, centre},
        {"FlipAngular0", 1, centre, false, centre},
        {"ZoomFlipY0", 0.5f, centre, false, centre},
        {"ZoomFlipAngular1", 0.5f, centre, false, centre},
        {"SplitCols", 1, centre, false, centre},
        {"SplitRows", 1, centre, false, centre},
        {"FadeDown", 1, centre, true, centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(transitionNamed(c.name).make, 0);
        EXPECT_NEAR(b->scaleX(), c.inScale, 1e-6f);
        EXPECT_EQ(b->anchorPoint(), c.inAnchor);
        EXPECT_EQ(b->visible(), c.inVisible);
        EXPECT_NEAR(a->scaleX(), 1, 1e-6f);
        EXPECT_EQ(a->anchorPoint(), c.outAnchor);
        EXPECT_TRUE(a->visible());
        ASSERT_GT(stepUntilRunning(b.get()), 0);
    }
}

// Half way through a tile fade, the outgoing scene's tiles are gone on the side the fade
// starts from and still there on the side it goes towards.
TEST_F(ZTTransitionMotionTest, TileFadesGoTheWayTheirClassNames)
{
    struct Case {
        const char* name;
        CGPoint gone, left;
    };
    const Case cases[] = {
        {"FadeTR", {20, 20}, {460, 300}},
        {"FadeBL", {460, 300}, {20, 20}},
        {"FadeUp", {240, 20}, {240, 300}},
        {"FadeDown", {240, 300}, {240, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(transitionNamed(c.name).make, 0.5f);
        const ztColor4B gone = harness.pixelAt(c.gone.x, c.gone.y);
        const ztColor4B left = harness.pixelAt(c.left.x, c.left.y);
        EXPECT_GT(gone.b, 240);
        EXPECT_LT(gone.r, 16);
        EXPECT_GT(left.r, 240);
        EXPECT_LT(left.b, 16);
        ASSERT_GT(stepUntilRunning(b.get()), 0);
    }
}

// Only the snapshots show, half of each at the half point, in a layer over the scenes tagged
// like the fade's; the layer goes at the hand-over.
TEST_F(ZTTransitionMotionTest, CrossFadeBlendsSnapshotsOfBothScenes)
{
    Ref<ZTCrossFadeTransition> fade(startAndRun<ZTCrossFadeTransition>(0.5f), kZTRetain);
    ZTNode* layer = fade->getChildByTag(kSceneFade);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(layer->tag()), 0xFADEFADEu);
    EXPECT_EQ(layer->zOrder(), 2);
    EXPECT_EQ(layer->children()->count(), 2u);
    events.clear();
    harness.step(kFrame);
    EXPECT_FALSE(has("A.draw"));
    EXPECT_FALSE(has("B.draw"));
    EXPECT_NEAR(centre().r, 120, 12);
    EXPECT_NEAR(centre().b, 135, 12);
    ASSERT_GT(stepUntilRunning(b.get()), 0);
    EXPECT_EQ(fade->getChildByTag(kSceneFade), nullptr);
}

// The snapshots show the outgoing scene the right way up: green over red, as it was.
TEST_F(ZTTransitionMotionTest, SnapshotsShowTheOutgoingSceneTheRightWayUp)
{
    for (const char* name : {"CrossFade", "RadialCCW", "RadialCW"}) {
        SCOPED_TRACE(name);
        runA();
        ZTColorLayer* top = ZTColorLayer::layerWithColor({0, 255, 0, 255}, w, 160);
        top->setPosition({0, 160});
        a->addChild(top);
        harness.step(kFrame);
        startFromA(transitionNamed(name).make, 0);
        EXPECT_GT(harness.pixelAt(60, 300).g, 240);
        EXPECT_GT(harness.pixelAt(420, 20).r, 240);
        EXPECT_LT(harness.pixelAt(420, 20).g, 16);
        ASSERT_GT(stepUntilRunning(b.get()), 0);
    }
}

// Half way through, about half of the outgoing scene's 18 × 12 tiles are off and show the
// incoming scene underneath; each tile is wholly one or the other.
TEST_F(ZTTransitionMotionTest, TurnOffTilesUncoversTheIncomingSceneTileByTile)
{
    startAndRun<ZTTurnOffTilesTransition>(0.5f);
    EXPECT_EQ(ztTransitionTileGrid(), (ztGridSize{18, 12}));
    int red = 0, blue = 0;
    for (int tx = 0; tx < 18; ++tx)
        for (int ty = 0; ty < 12; ++ty) {
            const float side = 480.0f / 18;
            const ztColor4B middle = harness.pixelAt((tx + 0.5f) * side, (ty + 0.5f) * side);
            const ztColor4B corner = harness.pixelAt(tx * side + 3, ty * side + 3);
            EXPECT_EQ(middle, corner) << tx << ", " << ty;
            red += middle.r > 240 && middle.b < 16;
            blue += middle.b > 240 && middle.r < 16;
        }
    EXPECT_EQ(red + blue, 18 * 12);
    EXPECT_NEAR(red, 108, 2);
}

// A quarter through, the outgoing scene's camera eye has turned 45° off the vertical, towards
// the side that the class and its orientation choose; three quarters through, the incoming
// scene's eye is 45° off the vertical on its own side and in front of it (a scene seen from
// behind would show mirrored).
TEST_F(ZTTransitionMotionTest, FlipsTurnTheCamerasTheWayTheirOrientationSays)
{
    struct Case {
        const char* name;
        ZTTransitionScene* (*make)(float, ZTScene*);
        float x, y;  // the outgoing eye's direction in the x-y plane
        float inX, inY;  // the incoming one's
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"FlipX 1", with<ZTFlipXTransition, 1>, 1, 0, -1, 0},
        {"FlipX 0", with<ZTFlipXTransition, 0>, -1, 0, 1, 0},
        {"FlipY 0", with<ZTFlipYTransition, 0>, 0, 1, 0, -1},
        {"FlipY 1", with<ZTFlipYTransition, 1>, 0, -1, 0, 1},
        {"FlipAngular 1", with<ZTFlipAngularTransition, 1>, d, d, -d, d},
        {"ZoomFlipX 0", with<ZTZoomFlipXTransition, 0>, -1, 0, 1, 0},
        {"ZoomFlipY 1", with<ZTZoomFlipYTransition, 1>, 0, -1, 0, 1},
        {"ZoomFlipAngular 0", with<ZTZoomFlipAngularTransition, 0>, -d, -d, d, -d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageScene* from = makeScene("A", kRed);
        Ref<StageScene> to(makeScene("B", kBlue), kZTRetain);
        if (harness.director()->runningScene()) harness.director()->replaceScene(from);
        else harness.director()->runWithScene(from);
        harness.step(kFrame);
        harness.director()->replaceScene(c.make(1.0f, to.get()));
        harness.steps(2 + 8, kFrame);
        float x, y, z;
        from->camera()->eyeX(&x, &y, &z);
        const float r = ZTCamera::getZEye() * std::sin(0.7853982f);
        EXPECT_NEAR(x, c.x * r, r * 1e-3f);
        EXPECT_NEAR(y, c.y * r, r * 1e-3f);
        EXPECT_FALSE(to->visible());
        harness.steps(16, kFrame);
        to->camera()->eyeX(&x, &y, &z);
        EXPECT_NEAR(x, c.inX * r, r * 1e-3f);
        EXPECT_NEAR(y, c.inY * r, r * 1e-3f);
        EXPECT_GT(z, 0);
        EXPECT_TRUE(to->visible());
        ASSERT_GT(stepUntilRunning(to.get()), 0);
    }
}

// The page is 16 × 12 on a landscape window; backwards the incoming scene curls in on top.
TEST_F(ZTTransitionMotionTest, PageTurnCurlsTheOutgoingSceneOrBackwardsTheIncomingOne)
{
    auto* forwards = startAndRun<ZTPageTurnTransition>(0.25f);
    EXPECT_FALSE(forwards->backwards());
    ASSERT_NE(a->grid(), nullptr);
    EXPECT_TRUE(a->grid()->active());
    EXPECT_EQ(static_cast<ZTGridBase*>(a->grid())->gridSize(), (ztGridSize{16, 12}));
    EXPECT_EQ(b->grid(), nullptr);
    ASSERT_GT(stepUntilRunning(b.get()), 0);
    EXPECT_FALSE(a->grid()->active());

    Ref<StageScene> c(makeScene("C", kGreen), kZTRetain);
    auto* backwards = ZTPageTurnTransition::transitionWithDuration(1.0f, c.get(), true);
    EXPECT_TRUE(backwards->backwards());
    EXPECT_TRUE(backwards->inSceneOnTop());
    harness.director()->replaceScene(backwards);
    harness.steps(2 + 8, kFrame);
    ASSERT_NE(c->grid(), nullptr);
    EXPECT_TRUE(c->grid()->active());
    EXPECT_TRUE(c->visible());
    ASSERT_GT(stepUntilRunning(c.get()), 0);
    EXPECT_FALSE(c->grid()->active());
}

// The snapshot of the outgoing scene is a progress timer tagged 0xC001 over the live incoming
// scene, swept from 100 % to 0 % the way the class turns, and gone after the hand-over.
TEST_F(ZTTransitionMotionTest, RadialWipesSweepASnapshotAway)
{
    Ref<ZTRadialCCWTransition> ccw(startAndRun<ZTRadialCCWTransition>(0.5f), kZTRetain);
    auto* sweep = dynamic_cast<ZTProgressTimer*>(ccw->getChildByTag(kSceneRadial));
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(sweep->tag()), 0xC001u);
    EXPECT_EQ(sweep->zOrder(), 2);
    EXPECT_EQ(sweep->type(), kZTProgressTimerTypeRadialAnticlockwise);
    EXPECT_NEAR(sweep->percentage(), 50, 0.01f);
    EXPECT_FALSE(a->visible());
    EXPECT_TRUE(b->visible());
    ASSERT_GT(stepUntilRunning(b.get()), 0);
    EXPECT_EQ(ccw->getChildByTag(kSceneRadial), nullptr);

    Ref<StageScene> c(makeScene("C", kGreen), kZTRetain);
    auto* cw = ZTRadialCWTransition::transitionWithDuration(1.0f, c.get());
    harness.director()->replaceScene(cw);
    harness.steps(2 + 8, kFrame);
    sweep = dynamic_cast<ZTProgressTimer*>(cw->getChildByTag(kSceneRadial));
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->type(), kZTProgressTimerTypeRadialClockwise);
    EXPECT_NEAR(sweep->percentage(), 75, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(AllTransitions, ZTTransitionFamilyTest, ::testing::ValuesIn(kTransitions),
                         [](const ::testing::TestParamInfo<TransitionCase>& param) { return std::string(param.param.name); });

}  // namespace
