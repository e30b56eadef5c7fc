/*
 * Exercises the interval actions one update at a time and also on a running node advanced by
 * pass(). A table of UpdateCase rows prepares a ColorNode, builds an action, starts it on the
 * node, applies a single update at a normalized time and checks the property written. ReverseCase
 * rows run an action to its end and then its reverse, and check that the node returns to where it
 * started. The remaining tests cover which actions may be reversed, init and zero-duration rules,
 * how sequences fold and order their steps, repeats, spawns, reversed time and actions used
 * without a target.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "ZTActionWrappers.h"
#include "ZTException.h"

namespace {

using ZTIntervalActionTest = ActionTest;

// ---- one update of each concrete action at a given time ----

struct UpdateCase {
    // Becomes the generated test name through the name generator at the end of the suite, and is
    // what PrintTo shows.
    const char* name;
    // Runs before the action starts, so the action captures these prepared values as its start;
    // null keeps the node's defaults.
    std::function<void(ColorNode*)> setUp;
    std::function<ZTAction*()> make;
    // Normalized time handed straight to update: 0 is the start and 1 the end, and the last two
    // rows use values outside that range.
    float t;
    std::function<void(ColorNode*)> check;
};

// gtest prints a failing parameter through PrintTo; only the name is printed, since the stored
// functions have no readable form.
void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class ActionUpdateTest : public ActionTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(ActionUpdateTest, WritesItsPropertyAtTheGivenTime)
{
    const UpdateCase& c = GetParam();
    ColorNode* node = ColorNode::node();
    // setUp must come before startWithTarget, because the start values an action interpolates from
    // are read when it starts.
    if (c.setUp) c.setUp(node);
    ZTAction* action = c.make();
    action->startWithTarget(node);
    // A single update with no step, so the result depends only on c.t and the start captured a
    // line earlier.
    action->update(c.t);
    c.check(node);
}

// Each builder returns a checker for the table; positions allow 1e-3 of float error from the jump
// and curve math.
auto at = [](float x, float y) {
    return [x, y](ColorNode* n) {
        EXPECT_NEAR(n->position().x, x, 1e-3f);
        EXPECT_NEAR(n->position().y, y, 1e-3f);
    };
};
auto rotationIs = [](float angle) { return [angle](ColorNode* n) { EXPECT_NEAR(n->rotation(), angle, 1e-3f); }; };
// Opacity is compared as exact bytes: FadeIn at 0.5 gives 127.5, stored as 127, and FadeTo from 55
// toward 255 at 0.5 gives 55 + 100 = 155. Below 0, FadeIn gives -25, and the GLubyte cast in the
// expectation wraps it the same way the action does.
auto opacityIs = [](int opacity) { return [opacity](ColorNode* n) { EXPECT_EQ(n->opacity(), opacity); }; };
// TintTo starts from 255 in each channel here, so halfway to (0, 0, 255) gives 127 in red and
// green; TintBy -255 at t = 1 takes red from 255 to 0.
auto colorIs = [](ztColor3B color) { return [color](ColorNode* n) { EXPECT_EQ(n->color(), color); }; };
auto visibleIs = [](bool visible) { return [visible](ColorNode* n) { EXPECT_EQ(n->visible(), visible); }; };
// Unlike the other builders, this one is a setUp: it places the node before the action captures
// its start.
auto placeAt = [](float x, float y) { return [x, y](ColorNode* n) { n->setPosition({x, y}); }; };

// The expected (50, 75) at t = 0.5 requires the end point to come first and the two control points
// after it. With the cubic weights 0.375, 0.375 and 0.125, x = 0.375*0 + 0.375*100 + 0.125*100 =
// 50 and y = 0.375*100 + 0.375*100 + 0.125*0 = 75.
const ztBezierConfig kArch{{100, 0}, {0, 100}, {100, 100}};

// The worked rows go as follows. RotateTo from 350 toward 10 turns +20 to 370 rather than -340.
// RotateTo from -370 reads -10 at t = 0, keeping its negative sign. JumpBy with 2 jumps puts t =
// 0.25 halfway through the first jump, at the full height of 50 with x = 25, and t = 0.5 lands at
// height 0. JumpTo from x = 20 covers 80: at 0.5 that gives x = 60 at the top of its single
// 10-high jump.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionUpdateTest,
    ::testing::Values(
        UpdateCase{"RotateToTurnsTheShortWayFrom350", [](ColorNode* n) { n->setRotation(350); },
                   [] { return ZTRotateTo::actionWithDuration(1.0f, 10.0f); }, 1, rotationIs(370)},
        UpdateCase{"RotateToKeepsTheSignOfItsStart", [](ColorNode* n) { n->setRotation(-370); },
                   [] { return ZTRotateTo::actionWithDuration(1.0f, 0.0f); }, 0, rotationIs(-10)},
        UpdateCase{"RotateByAddsToTheStart", [](ColorNode* n) { n->setRotation(10); },
                   [] { return ZTRotateBy::actionWithDuration(1.0f, 90.0f); }, 0.5f, rotationIs(55)},
        UpdateCase{"MoveToInterpolates", placeAt(0, 0),
                   [] { return ZTMoveTo::actionWithDuration(1.0f, CGPoint{100, 100}); }, 0.5f, at(50, 50)},
        UpdateCase{"MoveByOffsetsTheStart", placeAt(10, 20),
                   [] { return ZTMoveBy::actionWithDuration(1.0f, CGPoint{100, 0}); }, 0.25f, at(35, 20)},
        UpdateCase{"JumpByIsHighestMidJump", placeAt(0, 0),
                   [] { return ZTJumpBy::actionWithDuration(1.0f, CGPoint{100, 0}, 50.0f, 2); }, 0.25f, at(25, 50)},
        UpdateCase{"JumpByLandsBetweenJumps", placeAt(0, 0),
                   [] { return ZTJumpBy::actionWithDuration(1.0f, CGPoint{100, 0}, 50.0f, 2); }, 0.5f, at(50, 0)},
        UpdateCase{"JumpByEndsAtItsOffset", placeAt(0, 0),
                   [] { return ZTJumpBy::actionWithDuration(1.0f, CGPoint{100, 0}, 50.0f, 2); }, 1, at(100, 0)},
        UpdateCase{"JumpToReachesTheAbsolutePosition", placeAt(20, 0),
                   [] { return ZTJumpTo::actionWithDuration(1.0f, CGPoint{100, 0}, 10.0f, 1); }, 0.5f, at(60, 10)},
        UpdateCase{"BezierByFollowsTheCurve", placeAt(0, 0),
                   [] { return ZTBezierBy::actionWithDuration(1.0f, kArch); }, 0.5f, at(50, 75)},
        UpdateCase{"BezierToConvertsFromTheStart", placeAt(10, 10),
                   [] {
                       // These absolute points minus the start (10, 10) give kArch, so the result
                       // is kArch's (50, 75) shifted by (10, 10).
                       return ZTBezierTo::actionWithDuration(1.0f, ztBezierConfig{{110, 10}, {10, 110}, {110, 110}});
                   },
                   0.5f, at(60, 85)},
        UpdateCase{"ScaleToSetsBothFactors", nullptr, [] { return ZTScaleTo::actionWithDuration(1.0f, 2.0f, 3.0f); },
                   0.5f,
                   [](ColorNode* n) {
                       // The default scale is 1, so halfway toward 2 gives 1.5 and halfway toward
                       // 3 gives 2.
                       EXPECT_FLOAT_EQ(n->scaleX(), 1.5f);
                       EXPECT_FLOAT_EQ(n->scaleY(), 2.0f);
                   }},
        UpdateCase{"ScaleByMultipliesTheStart", [](ColorNode* n) { n->setScale(1.5f); },
                   [] { return ZTScaleBy::actionWithDuration(1.0f, 2.0f); }, 1, [](ColorNode* n) { EXPECT_FLOAT_EQ(n->scale(), 3); }},
        UpdateCase{"BlinkIsHiddenAtTheStart", nullptr, [] { return ZTBlink::actionWithDuration(1.0f, 5); }, 0, visibleIs(false)},
        UpdateCase{"BlinkIsHiddenInTheFirstHalfOfASlice", nullptr, [] { return ZTBlink::actionWithDuration(1.0f, 5); },
                   0.25f, visibleIs(false)},
        UpdateCase{"BlinkIsVisibleInTheSecondHalfOfASlice", nullptr, [] { return ZTBlink::actionWithDuration(1.0f, 5); },
                   0.35f, visibleIs(true)},
        UpdateCase{"FadeInHalfway", nullptr, [] { return ZTFadeIn::actionWithDuration(1.0f); }, 0.5f, opacityIs(127)},
        UpdateCase{"FadeInAtTheEnd", nullptr, [] { return ZTFadeIn::actionWithDuration(1.0f); }, 1, opacityIs(255)},
        UpdateCase{"FadeOutHalfway", nullptr, [] { return ZTFadeOut::actionWithDuration(1.0f); }, 0.5f, opacityIs(127)},
        UpdateCase{"FadeOutAtTheEnd", nullptr, [] { return ZTFadeOut::actionWithDuration(1.0f); }, 1, opacityIs(0)},
        UpdateCase{"FadeToFromTheCurrentOpacity", [](ColorNode* n) { n->setOpacity(55); },
                   [] { return ZTFadeTo::actionWithDuration(1.0f, GLubyte{255}); }, 0.5f, opacityIs(155)},
        UpdateCase{"TintToHalfway", nullptr, [] { return ZTTintTo::actionWithDuration(1.0f, GLubyte{0}, GLubyte{0}, GLubyte{255}); },
                   0.5f, colorIs({127, 127, 255})},
        UpdateCase{"TintByReachesItsDelta", nullptr,
                   [] { return ZTTintBy::actionWithDuration(1.0f, int16_t{-255}, int16_t{0}, int16_t{0}); }, 1,
                   colorIs({0, 255, 255})},
        // Times outside 0..1 come from overshooting eases: bytes go through a signed integer.
        UpdateCase{"FadeInBeforeItsStart", nullptr, [] { return ZTFadeIn::actionWithDuration(1.0f); }, -0.1f,
                   opacityIs(static_cast<GLubyte>(-25))},
        UpdateCase{"FadeOutPastItsEnd", nullptr, [] { return ZTFadeOut::actionWithDuration(1.0f); }, 1.2f,
                   opacityIs(static_cast<GLubyte>(-51))}),
    [](const ::testing::TestParamInfo<UpdateCase>& test) { return std::string(test.param.name); });

// ---- reverses ----

struct ReverseCase {
    // Becomes the generated test name and is what PrintTo prints.
    const char* name;
    // Builds a fresh action for each run, so no start state carries over between tests.
    std::function<ZTFiniteTimeAction*()> make;
    // The className expected of the reverse; every row here reverses to its own class.
    const char* reverseClass;
};

void PrintTo(const ReverseCase& c, std::ostream* os) { *os << c.name; }

class ActionReverseTest : public ActionTest, public ::testing::WithParamInterface<ReverseCase> {};

// Running an action and then its reverse brings a node back to where it was.
TEST_P(ActionReverseTest, UndoesTheAction)
{
    const ReverseCase& c = GetParam();
    ColorNode* node = ColorNode::node();
    // Position, rotation, scale and color are all set away from their defaults, so a reverse that
    // merely reset to defaults would fail.
    node->setPosition({10, 20});
    node->setRotation(30);
    node->setScale(1.5f);
    node->setColor({200, 100, 50});
    ZTFiniteTimeAction* action = c.make();
    ZTFiniteTimeAction* reverse = action->reverse();
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->className(), c.reverseClass);
    EXPECT_FLOAT_EQ(reverse->duration(), action->duration());
    // A reverse is created detached and only gets a target when started below.
    EXPECT_EQ(reverse->target(), nullptr);
    action->startWithTarget(node);
    action->update(1);
    // The forward action is stopped before the reverse starts on the same node, so only one action
    // drives it at a time.
    action->stop();
    // The reverse captures its start where the forward action left the node, so the pair only
    // cancels if it applies the opposite change. For ScaleBy 2 from 1.5, the node goes to 3 and
    // back to 1.5.
    reverse->startWithTarget(node);
    reverse->update(1);
    EXPECT_NEAR(node->position().x, 10, 1e-3f);
    EXPECT_NEAR(node->position().y, 20, 1e-3f);
    EXPECT_NEAR(node->rotation(), 30, 1e-3f);
    EXPECT_NEAR(node->scaleX(), 1.5f, 1e-5f);
    EXPECT_EQ(node->color(), (ztColor3B{200, 100, 50}));
}

// The Spawn row mixes 1 s and 2 s children, so its reverse must keep the 2 s total.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionReverseTest,
    ::testing::Values(ReverseCase{"RotateBy", [] { return ZTRotateBy::actionWithDuration(1.0f, 90.0f); }, "ZTRotateBy"},
                      ReverseCase{"MoveBy", [] { return ZTMoveBy::actionWithDuration(1.0f, CGPoint{5, 7}); }, "ZTMoveBy"},
                      ReverseCase{"JumpBy", [] { return ZTJumpBy::actionWithDuration(1.0f, CGPoint{5, 7}, 9.0f, 3); },
                                  "ZTJumpBy"},
                      ReverseCase{"BezierBy", [] { return ZTBezierBy::actionWithDuration(1.0f, kArch); }, "ZTBezierBy"},
                      ReverseCase{"ScaleBy", [] { return ZTScaleBy::actionWithDuration(1.0f, 2.0f); }, "ZTScaleBy"},
                      ReverseCase{"TintBy",
                                  [] { return ZTTintBy::actionWithDuration(1.0f, int16_t{-100}, int16_t{50}, int16_t{0}); },
                                  "ZTTintBy"},
                      ReverseCase{"Sequence",
                                  [] {
                                      return ZTSequence::actions({ZTMoveBy::actionWithDuration(1.0f, CGPoint{5, 0}),
                                                                  ZTRotateBy::actionWithDuration(1.0f, 45.0f), nullptr});
                                  },
                                  "ZTSequence"},
                      ReverseCase{"Spawn",
                                  [] {
                                      return ZTSpawn::actions({ZTMoveBy::actionWithDuration(1.0f, CGPoint{5, 0}),
                                                               ZTRotateBy::actionWithDuration(2.0f, 45.0f), nullptr});
                                  },
                                  "ZTSpawn"},
                      ReverseCase{"Repeat",
                                  [] { return ZTRepeat::actionWithAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{5, 0}), 3u); },
                                  "ZTRepeat"}),
    [](const ::testing::TestParamInfo<ReverseCase>& test) { return std::string(test.param.name); });

TEST_F(ZTIntervalActionTest, ReversesOfTheOtherActionsAreTheirCounterparts)
{
    EXPECT_EQ(ZTFadeIn::actionWithDuration(1.0f)->reverse()->className(), "ZTFadeOut");
    EXPECT_EQ(ZTFadeOut::actionWithDuration(1.0f)->reverse()->className(), "ZTFadeIn");
    // DelayTime reverses into a delay of the same length.
    EXPECT_EQ(ZTDelayTime::actionWithDuration(2.0f)->reverse()->duration(), 2.0f);
    auto* blink = static_cast<ZTBlink*>(ZTBlink::actionWithDuration(1.0f, 5)->reverse());
    EXPECT_EQ(blink->className(), "ZTBlink");
    auto* jumpTo = ZTJumpTo::actionWithDuration(1.0f, CGPoint{100, 0}, 10.0f, 1);
    ColorNode* node = ColorNode::node();
    node->setPosition({20, 0});
    // JumpTo's offset is known only after start: from (20, 0) to (100, 0) it is (80, 0), and
    // reverse is taken from that offset.
    jumpTo->startWithTarget(node);
    // The jump-by rule on its current offset (80, 0): a jump to (-80, 0).
    ZTFiniteTimeAction* back = jumpTo->reverse();
    EXPECT_EQ(back->className(), "ZTJumpTo");
    // The node is moved back to the origin so the end position shows only the reverse's own offset
    // of -80.
    node->setPosition({0, 0});
    back->startWithTarget(node);
    back->update(1);
    EXPECT_FLOAT_EQ(node->position().x, -80);
}

TEST_F(ZTIntervalActionTest, AbsoluteActionsAndTheBaseRaiseOnReverse)
{
    const std::vector<std::function<ZTFiniteTimeAction*()>> absolute = {
        [] { return ZTRotateTo::actionWithDuration(1.0f, 1.0f); },
        [] { return ZTMoveTo::actionWithDuration(1.0f, CGPoint{1, 1}); },
        [] { return ZTScaleTo::actionWithDuration(1.0f, 2.0f); },
        [] { return ZTFadeTo::actionWithDuration(1.0f, GLubyte{1}); },
        [] { return ZTTintTo::actionWithDuration(1.0f, GLubyte{1}, GLubyte{1}, GLubyte{1}); },
    };
    // Each absolute action must throw on reverse; ADD_FAILURE is reached only when no exception
    // was thrown.
    for (const auto& make : absolute) {
        ZTFiniteTimeAction* action = make();
        try {
            action->reverse();
            ADD_FAILURE() << action->className() << " reversed";
        } catch (const ZTException& e) {
            EXPECT_EQ(e.name(), "ReverseActionNotImplemented");
            EXPECT_EQ(e.reason(), "Reverse Action not implemented");
        }
    }
}

TEST_F(ZTIntervalActionTest, PlainInitRaisesIntervalActionInit)
{
    // An interval action built without a duration throws with this name and reason.
    try {
        (void)ZTDelayTime::action();
        ADD_FAILURE() << "no error";
    } catch (const ZTException& e) {
        EXPECT_EQ(e.name(), "IntervalActionInit");
        EXPECT_EQ(e.reason(), "Init not supported. Use InitWithDuration");
    }
}

TEST_F(ZTIntervalActionTest, ZeroDurationBecomesTheSmallestStep)
{
    EXPECT_EQ(ZTDelayTime::actionWithDuration(0.0f)->duration(), FLT_EPSILON);
    // A sequence of two instant actions also gets FLT_EPSILON rather than a sum of 0.
    EXPECT_EQ(ZTSequence::actionOne(ZTPlace::actionWithPosition(CGPointZero), ZTShow::action())->duration(), FLT_EPSILON);
}

// ---- composites ----

TEST_F(ZTIntervalActionTest, SequenceFoldingReturnsASingleActionAndNoneAsTheyAre)
{
    ZTFiniteTimeAction* move = ZTMoveBy::actionWithDuration(1.0f, CGPoint{1, 0});
    // The list ends at its first nullptr; a single action comes back as itself rather than
    // wrapped.
    EXPECT_EQ(ZTSequence::actions({move, nullptr}), move);
    // An empty list yields nullptr.
    EXPECT_EQ(ZTSequence::actions({nullptr, move}), nullptr);
    // Lists fold from the left into Sequence(Sequence(move, 2 s), 3 s), so the duration is 1 + 2 +
    // 3 = 6, second is the last delay, and first's first is move.
    auto* folded = static_cast<ZTSequence*>(ZTSequence::actions(
        {move, ZTDelayTime::actionWithDuration(2.0f), ZTDelayTime::actionWithDuration(3.0f), nullptr}));
    EXPECT_FLOAT_EQ(folded->duration(), 6);
    EXPECT_EQ(folded->second()->duration(), 3.0f);
    EXPECT_EQ(static_cast<ZTSequence*>(folded->first())->first(), move);
}

TEST_F(ZTIntervalActionTest, SequenceCallRunsAfterTheMovesLastUpdateAndStop)
{
    ZTNode* node = runningNode();
    auto* move = Counted<ZTMoveBy>::actionWithDuration(1.0f, CGPoint{10, 0});
    std::vector<float> seenX;
    std::vector<int> seenStops;
    node->runAction(ZTSequence::actions({move, ZTCallBlockN::actionWithBlock([&](ZTNode* n) {
                                             seenX.push_back(n->position().x);
                                             seenStops.push_back(move->stops);
                                         }),
                                         nullptr}));
    // The first pass primes the action with no elapsed time, so four passes of 0.25 s reach only
    // 0.75 s.
    for (int i = 0; i < 4; ++i) pass(0.25f);
    EXPECT_TRUE(seenX.empty());
    // The fifth pass reaches 1 s. The move gets its last update and its stop before the call, so
    // the call sees x = 10 and one stop.
    pass(0.25f);
    EXPECT_EQ(seenX, std::vector<float>{10});
    EXPECT_EQ(seenStops, std::vector<int>{1});
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ZTIntervalActionTest, SequenceStartingWithACallCallsBeforeTheFadeStarts)
{
    ColorNode* node = runningNode<ColorNode>();
    node->setOpacity(100);
    std::vector<int> seen;
    node->runAction(ZTSequence::actions(
        {ZTCallBlockN::actionWithBlock([&](ZTNode*) { seen.push_back(node->opacity()); }),
         ZTFadeOut::actionWithDuration(1.0f), nullptr}));
    // Nothing runs until the first pass.
    EXPECT_TRUE(seen.empty());
    pass(0.1f);
    EXPECT_EQ(seen, std::vector<int>{100});
    // FadeOut's first update at time 0 writes 255, replacing the 100 the call read just before it.
    EXPECT_EQ(node->opacity(), 255);
}

TEST_F(ZTIntervalActionTest, DelayThenCallCallsBackInTheFrameThatReachesTheDelay)
{
    ZTNode* node = runningNode();
    int calls = 0;
    node->runAction(ZTSequence::actions(
        {ZTDelayTime::actionWithDuration(1.0f), ZTCallBlock::actionWithBlock([&] { ++calls; }), nullptr}));
    pass(0.5f);
    // After the priming pass only 0.5 s has elapsed, short of the delay.
    pass(0.5f);
    EXPECT_EQ(calls, 0);
    // This pass reaches 1 s: the delay ends and the call runs in the same frame, finishing the
    // sequence.
    pass(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ZTIntervalActionTest, RepeatTurnsThreeTimesFromWhereEachRepetitionEnded)
{
    ZTNode* node = runningNode();
    node->runAction(ZTRepeat::actionWithAction(ZTRotateBy::actionWithDuration(0.5f, 90.0f), 3u));
    int passes = 0;
    // Three repetitions of 0.5 s need about 16 passes; the cap of 40 stops the loop if the action
    // never finishes, and the next check fails in that case.
    while (node->numberOfRunningActions() > 0 && passes < 40) {
        pass(0.1f);
        ++passes;
    }
    EXPECT_LT(passes, 40);
    // Each repetition adds 90 to where the previous one ended: 3 × 90 = 270.
    EXPECT_NEAR(node->rotation(), 270, 1e-3f);
}

TEST_F(ZTIntervalActionTest, RepeatAtAWholeRepetitionShowsTheInnerStartUntilTheNextUpdate)
{
    ZTNode* node = ZTNode::node();
    auto* repeat = ZTRepeat::actionWithAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}), 2u);
    repeat->startWithTarget(node);
    // Two repetitions make the repeat 2 s long, so repeat time 0.25 is inner time 0.5, which gives
    // x = 5.
    repeat->update(0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 5);
    // At exactly one whole repetition, the node reads the inner start of 0.
    repeat->update(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    // Time 0.75 is halfway through the second repetition, which runs from 10, so x = 15.
    repeat->update(0.75f);
    EXPECT_FLOAT_EQ(node->position().x, 15);
    EXPECT_FALSE(repeat->isDone());
    repeat->update(1);
    EXPECT_TRUE(repeat->isDone());
    EXPECT_FLOAT_EQ(node->position().x, 20);
}

TEST_F(ZTIntervalActionTest, RepeatOfZeroTimesIsDoneAfterItsPrimingStep)
{
    ZTNode* node = runningNode();
    node->runAction(ZTRepeat::actionWithAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}), 0u));
    // With zero repetitions, the priming pass alone finishes the repeat and removes it.
    pass(0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ZTIntervalActionTest, SpawnPadsTheShorterActionWithADelay)
{
    ColorNode* node = ColorNode::node();
    auto* spawn = ZTSpawn::actionOne(ZTMoveBy::actionWithDuration(1.0f, CGPoint{30, 0}), ZTFadeOut::actionWithDuration(3.0f));
    // The spawn takes its longest child's 3 s, and the 1 s move is padded to match.
    EXPECT_FLOAT_EQ(spawn->duration(), 3);
    spawn->startWithTarget(node);
    // Repeat time 1/3 is 1 s, so the move is complete at 30.
    spawn->update(1.0f / 3);
    EXPECT_NEAR(node->position().x, 30, 1e-3f);
    // At 1.5 s the move holds at 30 and the fade is halfway, giving 127.
    spawn->update(0.5f);
    EXPECT_NEAR(node->position().x, 30, 1e-3f);
    EXPECT_EQ(node->opacity(), 127);
    spawn->update(1);
    EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ZTIntervalActionTest, ReverseTimeJumpsToTheEndAndRunsBack)
{
    ZTNode* node = runningNode();
    node->runAction(ZTReverseTime::actionWithAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{100, 0})));
    // The priming pass runs the move at reversed time 1, so x = 100 at once; each further 0.5 s
    // takes away 50.
    pass(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    pass(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 50);
    pass(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    // Reversing a ZTReverseTime gives back the inner action.
    EXPECT_EQ(ZTReverseTime::actionWithAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{1, 0}))->reverse()->className(),
              "ZTMoveBy");
}

TEST_F(ZTIntervalActionTest, SequenceReverseRunsTheReversesBackwards)
{
    auto* sequence = static_cast<ZTSequence*>(ZTSequence::actions(
        {ZTMoveBy::actionWithDuration(1.0f, CGPoint{5, 0}), ZTShow::action(), nullptr}));
    // Reversing (MoveBy, Show) yields (Hide, reversed MoveBy), with the steps in the opposite
    // order.
    auto* reverse = static_cast<ZTSequence*>(sequence->reverse());
    EXPECT_EQ(reverse->first()->className(), "ZTHide");
    EXPECT_EQ(reverse->second()->className(), "ZTMoveBy");
}

TEST_F(ZTIntervalActionTest, MoveToInsideRepeatForeverStandsStillAfterTheFirstCycle)
{
    ZTNode* node = runningNode();
    // MoveTo captures its start on every cycle; from the second cycle on it starts at (100, 100)
    // and so has nowhere to go.
    node->runAction(ZTRepeatForever::actionWithAction(ZTMoveTo::actionWithDuration(1.0f, CGPoint{100, 100})));
    pass(0.5f);
    // After the priming pass, this pass reaches 1 s, which puts the node at 100.
    pass(0.5f);
    pass(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    pass(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 100);
}

// ---- without a target, update, step and stop do nothing ----

TEST_F(ZTIntervalActionTest, ActionsWithoutATargetDoNothingAndStopTwiceIsSafe)
{
    ColorNode* node = ColorNode::node();
    auto* sequence = ZTSequence::actionOne(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}),
                                           ZTFadeOut::actionWithDuration(1.0f));
    sequence->update(0.5f);
    sequence->step(0.5f);
    // Before startWithTarget, update and step change nothing, and elapsed stays 0.
    EXPECT_EQ(sequence->elapsed(), 0);
    sequence->startWithTarget(node);
    // Both children last 1 s, so the split is at 0.5: time 0.75 has the move finished at 10 and
    // the fade at its own 0.5, which is 127.
    sequence->update(0.75f);  // the move is stopped, the fade runs
    sequence->stop();
    sequence->stop();
    // After stop, update no longer writes, so opacity stays 127.
    sequence->update(1);
    EXPECT_FLOAT_EQ(node->position().x, 10);
    EXPECT_EQ(node->opacity(), 127);
    // Stopping clears each child's target.
    EXPECT_EQ(sequence->first()->target(), nullptr);
    EXPECT_EQ(sequence->second()->target(), nullptr);
}

}  // namespace
