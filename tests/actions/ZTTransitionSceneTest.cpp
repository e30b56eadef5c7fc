/*
 * Drives fade transitions frame by frame in the harness and checks the order of the scenes' logged
 * events, when touches reach which scene, and what a push, a tick or a scene request made during a
 * fade does. With 0.5 s fades and 1/32 s frames, the transition is installed in frame 1 and primed
 * in frame 2. It reaches its half point at frame 10 and hands over in frame 18. Two more tests
 * cover a subclass that chooses its drawing order through sceneOrder and the arguments the creator
 * rejects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TransitionTestSupport.h"

namespace {

using namespace transition_test;

using ZTTransitionSceneTest = TransitionTest;

TEST_F(ZTTransitionSceneTest, FadeFromAToBFollowsTheHandOverOrder)
{
    StageScene* a = makeScene("A", kRed);
    Ref<StageScene> b(makeScene("B", kBlue), kZTRetain);
    harness.run(a);
    EXPECT_TRUE(touchReaches("A"));

    // Creating the transition already turns touch dispatch off, before replaceScene is called. The
    // outgoing scene is the scene running at creation.
    auto* fade = ZTFadeTransition::transitionWithDuration(0.5f, b.get());
    EXPECT_FALSE(ZTTouchDispatcher::sharedDispatcher()->dispatchEvents());
    EXPECT_EQ(fade->outScene(), a);
    harness.director()->replaceScene(fade);

    events.clear();
    harness.step(kFrame);  // frame 1: the transition is installed and enters B
    EXPECT_EQ(harness.director()->runningScene(), fade);
    EXPECT_EQ(without(".draw"), std::vector<std::string>{"B.enter"});
    EXPECT_TRUE(has("A.draw"));
    EXPECT_FALSE(has("B.draw"));
    EXPECT_GT(centre().r, 240);
    // The fade layer is found by its kSceneFade tag. It starts at opacity 0, which is why A's red
    // still fills the centre in frame 1.
    auto* layer = static_cast<ZTColorLayer*>(fade->getChildByTag(kSceneFade));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(layer->tag()), 0xFADEFADEu);
    EXPECT_EQ(layer->opacity(), 0);
    EXPECT_FALSE(touchReaches("A"));
    EXPECT_FALSE(has("B.touch"));

    harness.steps(5, kFrame);  // frame 6: a quarter through, the fade-in half way
    // Four steps after priming, the first half is half done: A's red shows through the layer at
    // about half strength.
    EXPECT_NEAR(centre().r, 128, 10);
    EXPECT_FALSE(b->visible());

    harness.steps(4, kFrame);  // frame 10: the half point: the scenes swap
    EXPECT_TRUE(b->visible());
    EXPECT_FALSE(a->visible());

    events.clear();
    harness.steps(4, kFrame);  // frame 14: B shows through the fading layer
    EXPECT_TRUE(has("B.draw"));
    EXPECT_FALSE(has("A.draw"));
    EXPECT_NEAR(centre().b, 128, 10);
    // Red under 8 shows that A is no longer drawn; B's blue at about 128 shows it under the
    // half-faded layer.
    EXPECT_LT(centre().r, 8);

    events.clear();
    harness.steps(3, kFrame);  // frame 17: not yet over
    EXPECT_EQ(harness.director()->runningScene(), fade);
    harness.step(kFrame);  // frame 18: the fade-out ends and hands over in this frame
    EXPECT_EQ(harness.director()->runningScene(), b);
    EXPECT_EQ(without(".draw"), (std::vector<std::string>{"A.exit", "B.didFinish", "A.cleanup"}));
    EXPECT_TRUE(has("B.draw"));
    EXPECT_GT(centre().b, 240);
    // The hand-over makes A visible again, after the swap had hidden it.
    EXPECT_TRUE(a->visible());
    EXPECT_TRUE(ZTTouchDispatcher::sharedDispatcher()->dispatchEvents());
    EXPECT_TRUE(touchReaches("B"));
    EXPECT_FALSE(has("A.touch"));
}

TEST_F(ZTTransitionSceneTest, PushThroughAFadeKeepsTheOutgoingSceneOnTheStackUncleaned)
{
    StageScene* a = makeScene("A", kRed);
    StageScene* b = makeScene("B", kBlue);
    harness.run(a);
    // Pushing through a transition makes A exit without cleanup, so A stays on the stack below B.
    harness.director()->pushScene(ZTFadeTransition::transitionWithDuration(0.5f, b));
    events.clear();
    ASSERT_GT(stepUntilRunning(b), 0);
    EXPECT_TRUE(has("A.exit"));
    EXPECT_FALSE(has("A.cleanup"));
    EXPECT_EQ(harness.director()->sceneStackCount(), 2u);
    // After the hand-over the director sends cleanup again, so the pop below cleans B up.
    EXPECT_TRUE(harness.director()->sendCleanupToScene());
    events.clear();
    harness.director()->popScene();
    harness.step(kFrame);
    EXPECT_EQ(harness.director()->runningScene(), a);
    EXPECT_TRUE(has("B.cleanup"));
    EXPECT_TRUE(touchReaches("A"));
}

TEST_F(ZTTransitionSceneTest, OutgoingSceneKeepsTickingUntilTheHandOver)
{
    StageScene* a = makeScene("A", kRed);
    Ref<StageScene> b(makeScene("B", kBlue), kZTRetain);
    harness.run(a);
    // The tick is scheduled after A is already running. It fires in all 18 frames, including the
    // hand-over frame.
    a->schedule(zt_selector(StageScene, tick));
    harness.director()->replaceScene(ZTFadeTransition::transitionWithDuration(0.5f, b.get()));
    const int frames = stepUntilRunning(b);
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(static_cast<int>(a->ticks.size()), frames);
}

// The game can ask for a scene while a transition runs (the Earth's last hit during the fade
// into the armory). The request waits for the transition's hand-over and is then performed:
// the second fade starts from the scene the first one handed over to.
TEST_F(ZTTransitionSceneTest, FadeRequestedDuringAFadeRunsAfterItsHandOver)
{
    StageScene* a = makeScene("A", kRed);
    Ref<StageScene> b(makeScene("B", kBlue), kZTRetain);
    Ref<StageScene> c(makeScene("C", kGreen), kZTRetain);
    harness.run(a);
    harness.director()->replaceScene(ZTFadeTransition::transitionWithDuration(0.5f, b.get()));
    // Six steps put the first fade four steps into its sixteen.
    harness.steps(6, kFrame);

    Ref<ZTFadeTransition> second(ZTFadeTransition::transitionWithDuration(0.5f, c.get()), kZTRetain);
    // A transition made mid-fade takes the first fade's incoming scene B as its outgoing scene,
    // not the fade scene that is running.
    EXPECT_EQ(second->outScene(), b);
    harness.director()->replaceScene(second);
    // The request is queued rather than performed; the queue is empty again once B has taken over.
    EXPECT_EQ(harness.director()->deferredSceneRequestCount(), 1u);

    events.clear();
    ASSERT_GT(stepUntilRunning(b), 0);
    EXPECT_EQ(without(".draw"), (std::vector<std::string>{"A.exit", "B.didFinish", "A.cleanup"}));
    EXPECT_EQ(harness.director()->deferredSceneRequestCount(), 0u);

    events.clear();
    harness.step(kFrame);
    EXPECT_EQ(harness.director()->runningScene(), second);
    EXPECT_EQ(without(".draw"), std::vector<std::string>{"C.enter"});
    EXPECT_FALSE(ZTTouchDispatcher::sharedDispatcher()->dispatchEvents());

    events.clear();
    ASSERT_GT(stepUntilRunning(c), 0);
    EXPECT_EQ(without(".draw"), (std::vector<std::string>{"B.exit", "C.didFinish", "B.cleanup"}));
    EXPECT_GT(centre().g, 240);
    EXPECT_TRUE(touchReaches("C"));
    EXPECT_FALSE(has("B.touch"));
}

TEST_F(ZTTransitionSceneTest, PlainReplaceDuringAFadeWaitsAndExitsTheIncomingSceneProperly)
{
    StageScene* a = makeScene("A", kRed);
    Ref<StageScene> b(makeScene("B", kBlue), kZTRetain);
    Ref<StageScene> c(makeScene("C", kGreen), kZTRetain);
    harness.run(a);
    harness.director()->replaceScene(ZTFadeTransition::transitionWithDuration(0.5f, b.get()));
    harness.steps(3, kFrame);
    // A plain scene is queued too. When it is performed, B exits and is cleaned up before C
    // enters, whereas a transition enters its scene first.
    harness.director()->replaceScene(c);
    ASSERT_GT(stepUntilRunning(b), 0);
    events.clear();
    harness.step(kFrame);
    EXPECT_EQ(harness.director()->runningScene(), c);
    EXPECT_EQ(without(".draw"), (std::vector<std::string>{"B.exit", "B.cleanup", "C.enter", "C.didFinish"}));
    EXPECT_TRUE(touchReaches("C"));
}

// A transition whose subclass draws the incoming scene under the outgoing one: the order is
// chosen by the virtual sceneOrder, called from the initialiser.
class UnderTransition : public ZTTransitionCreator<UnderTransition, ZTTransitionScene> {
public:
    // sceneOrder is called from the initialiser, so inSceneOnTop_ is already false when
    // transitionWithDuration returns.
    void sceneOrder() override { inSceneOnTop_ = false; }
};

TEST_F(ZTTransitionSceneTest, SceneOrderChosenAtInitialisationDecidesTheDrawingOrder)
{
    StageScene* a = makeScene("A", kRed);
    StageScene* b = makeScene("B", kBlue);
    harness.run(a);
    auto* under = UnderTransition::transitionWithDuration(1.0f, b);
    EXPECT_FALSE(under->inSceneOnTop());
    events.clear();
    // Calling draw on the transition directly draws its two scenes in the order sceneOrder chose.
    under->draw();
    EXPECT_EQ(events, (std::vector<std::string>{"B.draw", "A.draw"}));
    auto* fade = ZTFadeTransition::transitionWithDuration(1.0f, b, ztColor3B{1, 2, 3});
    EXPECT_TRUE(fade->inSceneOnTop());
    // The colour overload keeps the given RGB and starts alpha at 0.
    EXPECT_EQ(fade->color(), (ztColor4B{1, 2, 3, 0}));
    events.clear();
    fade->draw();
    EXPECT_EQ(events, (std::vector<std::string>{"A.draw", "B.draw"}));
    // Neither transition here reaches a hand-over, which is where dispatch came back on in the
    // tests above, so it is switched back on by hand.
    ZTTouchDispatcher::sharedDispatcher()->setDispatchEvents(true);
}

using ZTTransitionSceneDeathTest = ZTTransitionSceneTest;

TEST_F(ZTTransitionSceneDeathTest, SceneArgumentsAreChecked)
{
    StageScene* a = makeScene("A", kRed);
    harness.run(a);
    // Each bad argument aborts with its own message: a null incoming scene, and an incoming scene
    // that is the one already running.
    EXPECT_DEATH((void)ZTFadeTransition::transitionWithDuration(0.5f, static_cast<ZTScene*>(nullptr)),
                 "Argument scene must be non-nil");
    EXPECT_DEATH((void)ZTFadeTransition::transitionWithDuration(0.5f, static_cast<ZTScene*>(a)),
                 "Incoming scene must be different from the outgoing scene");
}

}  // namespace
