/*
 * Tests the ease actions, which wrap an inner action and hand it a reshaped time, together with
 * the free curve function ztEaseCurve. Parameterised tables wrap a Recorder and compare the time
 * it received with the curve's value worked out by hand. Further tables cover in, out and in-out
 * outside 0..1, and the class and parameter each ease reverses to. The remaining tests run eases
 * around moves on running nodes. They check that fractional rates and elastic period 0 stay
 * finite, and that copy and stop reach the inner action.
 */
#include <cmath>
#include <functional>
#include <string>

#include "ActionTestSupport.h"
#include "ZTEaseActions.h"

// Named, so that its helpers stay apart from the other suites of this folder in a unity build.
namespace ease_tests {

using ZTEaseActionsTest = ActionTest;

// An interval action that records the last time it was given.
class Recorder : public ZTActionCreator<Recorder, ZTIntervalAction> {
public:
    // The inner action of the curve tables: it only stores the time it was handed, so the test
    // reads exactly what the ease passed on.
    void update(float t) override { last = t; }
    // Reverse gives a new Recorder of the same duration.
    ZTFiniteTimeAction* reverse() const override { return actionWithDuration(duration_); }
    // NAN until the first update.
    float last = NAN;
};

// ---- the curves at a few points ----

struct EaseCurveCase {
    const char* name;
    std::function<ZTEaseAction*(ZTFiniteTimeAction*)> make;
    float t;
    float expected;
};

// gtest uses PrintTo when it prints a parameter, so failures name the case instead of dumping its
// bytes.
void PrintTo(const EaseCurveCase& c, std::ostream* os) { *os << c.name; }

class EaseCurveTest : public ActionTest, public ::testing::WithParamInterface<EaseCurveCase> {};

TEST_P(EaseCurveTest, HandsTheInnerActionTheCurvedTime)
{
    const EaseCurveCase& c = GetParam();
    // The duration plays no part, because update takes the normalised time straight away.
    Recorder* inner = Recorder::actionWithDuration(2.0f);
    ZTEaseAction* action = c.make(inner);
    action->startWithTarget(ZTNode::node());
    action->update(c.t);
    EXPECT_FLOAT_EQ(inner->last, c.expected);
}

// ease<E>(parameters...) makes a factory that wraps a given inner action in E, with the parameters
// captured by value. That lets the tables list any ease with or without a rate or period.
template <class E, class... P>
std::function<ZTEaseAction*(ZTFiniteTimeAction*)> ease(P... parameter)
{
    return [=](ZTFiniteTimeAction* inner) { return E::actionWithAction(inner, parameter...); };
}

// In raises t to the rate: 0.5 at rate 2 gives 0.25. Out uses 1 / rate, so 0.5 gives sqrt(0.5).
// In-out at rate 3 gives 0.5 × (2t)³ = 0.0625 at 0.25 and 1 - 0.5 × (2 - 2t)³ = 0.9375 at 0.75.
// Exponential in stops at 0.999 rather than 1. Exponential in-out starts at 0.5 × 2⁻¹⁰ =
// 0.00048828125.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseCurveTest,
    ::testing::Values(
        EaseCurveCase{"PlainEasePassesTimeThrough", ease<ZTEaseAction>(), 0.3f, 0.3f},
        EaseCurveCase{"InRate2", ease<ZTEaseIn>(2.0f), 0.5f, 0.25f},
        EaseCurveCase{"OutRate2", ease<ZTEaseOut>(2.0f), 0.5f, 0.70710677f},
        EaseCurveCase{"InOutRate3FirstHalf", ease<ZTEaseInOut>(3.0f), 0.25f, 0.0625f},
        EaseCurveCase{"InOutRate3SecondHalf", ease<ZTEaseInOut>(3.0f), 0.75f, 0.9375f},
        EaseCurveCase{"InOutRate2SecondHalf", ease<ZTEaseInOut>(2.0f), 0.75f, 0.875f},
        EaseCurveCase{"InOutFractionalRateMirrorsTheFirstHalf", ease<ZTEaseInOut>(2.5f), 0.75f,
                  1 - 0.5f * std::pow(0.5f, 2.5f)},
        EaseCurveCase{"InOutFractionalRateEnds", ease<ZTEaseInOut>(2.5f), 1, 1},
        EaseCurveCase{"ExponentialInEndsShort", ease<ZTEaseExponentialIn>(), 1, 0.999f},
        EaseCurveCase{"ExponentialInStartsAtZero", ease<ZTEaseExponentialIn>(), 0, 0},
        EaseCurveCase{"ExponentialOutStartsAtZero", ease<ZTEaseExponentialOut>(), 0, 0},
        EaseCurveCase{"ExponentialOutEndsAtOne", ease<ZTEaseExponentialOut>(), 1, 1},
        EaseCurveCase{"ExponentialInOutAtZero", ease<ZTEaseExponentialInOut>(), 0, 0.00048828125f},
        EaseCurveCase{"ExponentialInOutAtOne", ease<ZTEaseExponentialInOut>(), 1, 0.99951172f},
        EaseCurveCase{"SineInHalf", ease<ZTEaseSineIn>(), 0.5f, 1 - std::cos(0.5f * 1.5707964f)},
        EaseCurveCase{"SineOutHalf", ease<ZTEaseSineOut>(), 0.5f, 0.70710677f},
        EaseCurveCase{"SineInOutHalf", ease<ZTEaseSineInOut>(), 0.5f, 0.5f},
        EaseCurveCase{"ElasticInKeepsItsEnds", ease<ZTEaseElasticIn>(), 1, 1},
        EaseCurveCase{"ElasticInDefaultPeriod", ease<ZTEaseElasticIn>(), 0.5f,
                  -std::pow(2.0f, -5.0f) * std::sin((-0.5f - 0.075f) * (3.1415927f * 2) / 0.3f)},
        EaseCurveCase{"ElasticOutGivenPeriod", ease<ZTEaseElasticOut>(0.4f), 0.5f,
                  std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.1f) * (3.1415927f * 2) / 0.4f) + 1},
        EaseCurveCase{"ElasticInOutMiddle", ease<ZTEaseElasticInOut>(0.3f), 0.5f, 1 + std::sin(-0.075f * (3.1415927f * 2) / 0.3f) * 0.5f},
        EaseCurveCase{"BounceOutEndsAtExactlyOne", ease<ZTEaseBounceOut>(), 1, 1},
        EaseCurveCase{"BounceOutFirstArc", ease<ZTEaseBounceOut>(), 0.2f, 7.5625f * 0.2f * 0.2f},
        EaseCurveCase{"BounceOutSecondArc", ease<ZTEaseBounceOut>(), 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        EaseCurveCase{"BounceInStartsAtZero", ease<ZTEaseBounceIn>(), 0, 0},
        EaseCurveCase{"BounceInOutHalfway", ease<ZTEaseBounceInOut>(), 0.5f, 0.5f},
        EaseCurveCase{"BackInDipsBelowZero", ease<ZTEaseBackIn>(), 0.42f, 0.42f * 0.42f * (2.70158f * 0.42f - 1.70158f)},
        EaseCurveCase{"BackOutOvershoots", ease<ZTEaseBackOut>(), 0.58f, 0.42f * 0.42f * (2.70158f * -0.42f + 1.70158f) + 1},
        EaseCurveCase{"BackInOutFirstHalf", ease<ZTEaseBackInOut>(), 0.25f, 0.25f * (3.5949094f * 0.5f - 2.5949094f) / 2},
        EaseCurveCase{"BackInOutEnds", ease<ZTEaseBackInOut>(), 1, 1}),
    [](const ::testing::TestParamInfo<EaseCurveCase>& param) { return std::string(param.param.name); });

// In-out beyond the ends, where an overshooting ease outside it sends it: the curve's own
// values past 1 (the sign by the rate's whole part), the mirrored second half only inside.
INSTANTIATE_TEST_SUITE_P(
    InOutInsideAndOutsideTheUnitRange, EaseCurveTest,
    ::testing::Values(
        EaseCurveCase{"FractionalRateFirstHalf", ease<ZTEaseInOut>(2.5f), 0.25f, 0.08838835f},
        EaseCurveCase{"FractionalRateSecondHalf", ease<ZTEaseInOut>(2.5f), 0.75f, 0.91161165f},
        EaseCurveCase{"FractionalRateEnd", ease<ZTEaseInOut>(2.5f), 1, 1},
        EaseCurveCase{"FractionalEvenRateJustPastTheEnd", ease<ZTEaseInOut>(2.5f), 1.1f, 0.99105573f},
        EaseCurveCase{"FractionalEvenRateFarPastTheEnd", ease<ZTEaseInOut>(2.5f), 1.5f, 0.5f},
        EaseCurveCase{"FractionalOddRateSecondHalf", ease<ZTEaseInOut>(1.5f), 0.75f, 0.8232233f},
        EaseCurveCase{"FractionalOddRatePastTheEnd", ease<ZTEaseInOut>(1.5f), 1.25f, 1.1767767f},
        EaseCurveCase{"OddRatePastTheEnd", ease<ZTEaseInOut>(3.0f), 1.25f, 1.0625f},
        EaseCurveCase{"EvenRatePastTheEnd", ease<ZTEaseInOut>(2.0f), 1.25f, 0.875f},
        EaseCurveCase{"OddRateBeforeTheStart", ease<ZTEaseInOut>(3.0f), -0.25f, -0.0625f},
        EaseCurveCase{"EvenRateBeforeTheStart", ease<ZTEaseInOut>(2.0f), -0.25f, 0.125f},
        EaseCurveCase{"FractionalEvenRateBeforeTheStart", ease<ZTEaseInOut>(2.5f), -0.25f, 0.08838835f},
        EaseCurveCase{"FractionalOddRateBeforeTheStart", ease<ZTEaseInOut>(1.5f), -0.25f, -0.1767767f}),
    [](const ::testing::TestParamInfo<EaseCurveCase>& param) { return std::string(param.param.name); });

// In and out below 0: |t| to the power with the sign the power's whole part gives (odd:
// negative), as the integer powers have it; out's power is 1 / rate.
INSTANTIATE_TEST_SUITE_P(
    InAndOutBeforeTheStart, EaseCurveTest,
    ::testing::Values(
        EaseCurveCase{"InOddRate", ease<ZTEaseIn>(3.0f), -0.5f, -0.125f},
        EaseCurveCase{"InFractionalEvenRate", ease<ZTEaseIn>(2.5f), -0.5f, 0.17677670f},
        EaseCurveCase{"InFractionalOddRate", ease<ZTEaseIn>(1.5f), -0.5f, -0.35355339f},
        EaseCurveCase{"InFractionalRateAtTheStart", ease<ZTEaseIn>(2.5f), 0, 0},
        EaseCurveCase{"OutRate2IsASquareRoot", ease<ZTEaseOut>(2.0f), -0.25f, 0.5f},
        EaseCurveCase{"OutFractionalEvenPower", ease<ZTEaseOut>(0.4f), -0.25f, 0.03125f},
        EaseCurveCase{"OutFractionalOddPower", ease<ZTEaseOut>(1 / 1.5f), -0.25f, -0.125f},
        EaseCurveCase{"OutWholePower", ease<ZTEaseOut>(0.5f), -0.5f, 0.25f}),
    [](const ::testing::TestParamInfo<EaseCurveCase>& param) { return std::string(param.param.name); });

TEST_F(ZTEaseActionsTest, BackEasesAroundAFractionalInOutKeepTheNodeFinite)
{
    // Back-out overshoots to 1.1 at 0.58, back-in dips to -0.08 at 0.3; each hands that to the
    // in-out, which moves the node.
    const float dip = 0.3f * 0.3f * (2.70158f * 0.3f - 1.70158f);
    // Back-out at 0.58 gives 0.1764 × 0.5669 + 1 ≈ 1.1, and in-out 2.5 at 1.1 gives 0.99105573, so
    // x is 99.1055. Back-in at 0.3 dips to about -0.08. There in-out 2.5 gives 0.5 × |2t|^2.5,
    // positive because the rate's whole part is even.
    struct Case {
        std::function<ZTEaseAction*(ZTFiniteTimeAction*)> outer;
        float at, x;
    } cases[] = {
        {ease<ZTEaseBackOut>(), 0.58f, 99.1055f},
        {ease<ZTEaseBackIn>(), 0.3f, 100 * 0.5f * std::pow(-2 * dip, 2.5f)},
    };
    for (const Case& c : cases) {
        ZTNode* node = runningNode();
        ZTFiniteTimeAction* move = ZTMoveBy::actionWithDuration(1.0f, CGPoint{100, 0});
        node->runAction(c.outer(ZTEaseInOut::actionWithAction(move, 2.5f)));
        // The first pass primes at t = 0; the second reaches the case's time on the 1 s move.
        pass(0);
        pass(c.at);
        ASSERT_TRUE(std::isfinite(node->position().x)) << "at " << c.at;
        EXPECT_NEAR(node->position().x, c.x, 1e-3f) << "at " << c.at;
    }
}

TEST_F(ZTEaseActionsTest, BackCurvesLeaveTheUnitRange)
{
    float dip = 0, peak = 0;
    float period = 0;
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.0f;
        // Across 101 samples of 0..1, back-in bottoms out near -0.1 and back-out peaks near 1.1.
        dip = std::min(dip, ztEaseCurve(ZTEaseCurveKind::BackIn, t, period));
        peak = std::max(peak, ztEaseCurve(ZTEaseCurveKind::BackOut, t, period));
    }
    EXPECT_NEAR(dip, -0.1f, 0.01f);
    EXPECT_NEAR(peak, 1.1f, 0.01f);
}

// ---- faults: fractional in-out rates and elastic period 0 stay finite ----

TEST_F(ZTEaseActionsTest, FractionalInOutRatesStayFiniteAndRise)
{
    // For each rate, in-out inside 0..1 must give finite, non-decreasing values that end exactly
    // at 1.
    for (float rate : {0.5f, 1.5f, 2.5f, 3.7f}) {
        float rate2 = rate;
        float previous = 0;
        for (int i = 0; i <= 20; ++i) {
            const float value = ztEaseCurve(ZTEaseCurveKind::InOut, i / 20.0f, rate2);
            ASSERT_TRUE(std::isfinite(value)) << "rate " << rate << " at " << i / 20.0f;
            EXPECT_GE(value, previous) << "rate " << rate << " at " << i / 20.0f;
            previous = value;
        }
        EXPECT_FLOAT_EQ(previous, 1) << rate;
    }
}

TEST_F(ZTEaseActionsTest, ElasticInAndOutReadPeriodZeroAsTheDefault)
{
    for (float t : {0.1f, 0.5f, 0.9f}) {
        float zero = 0, standard = 0.3f;
        // Period 0 gives the same curve as 0.3, and the variable handed in is still 0 afterwards.
        EXPECT_FLOAT_EQ(ztEaseCurve(ZTEaseCurveKind::ElasticIn, t, zero), ztEaseCurve(ZTEaseCurveKind::ElasticIn, t, standard));
        EXPECT_FLOAT_EQ(ztEaseCurve(ZTEaseCurveKind::ElasticOut, t, zero), ztEaseCurve(ZTEaseCurveKind::ElasticOut, t, standard));
        EXPECT_EQ(zero, 0);
    }
    // The action keeps 0 as its period, yet the inner action still receives a finite time.
    ZTEaseElasticIn* in = ZTEaseElasticIn::actionWithAction(Recorder::actionWithDuration(1.0f), 0.0f);
    in->startWithTarget(ZTNode::node());
    in->update(0.5f);
    EXPECT_TRUE(std::isfinite(static_cast<Recorder*>(in->innerAction())->last));
    EXPECT_EQ(in->period(), 0);
}

TEST_F(ZTEaseActionsTest, ElasticInOutStoresItsOwnPeriodForZero)
{
    ZTEaseElasticInOut* ease = ZTEaseElasticInOut::actionWithAction(Recorder::actionWithDuration(1.0f), 0.0f);
    ease->startWithTarget(ZTNode::node());
    // At the ends, period stays 0. Only the update at 0.25 makes the action store 0.45 as its
    // period.
    ease->update(0);
    ease->update(1);
    EXPECT_EQ(ease->period(), 0);
    ease->update(0.25f);
    EXPECT_FLOAT_EQ(ease->period(), 0.45f);
    EXPECT_TRUE(std::isfinite(static_cast<Recorder*>(ease->innerAction())->last));
}

// ---- running, reverse and copy ----

TEST_F(ZTEaseActionsTest, ExponentialInAroundAMoveEndsJustShort)
{
    ZTNode* node = runningNode();
    ZTEaseExponentialIn* ease = ZTEaseExponentialIn::actionWithAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{100, 0}));
    EXPECT_FLOAT_EQ(ease->duration(), 1.0f);
    // The first pass primes and the second ends the 1 s move. Exponential in gives 0.999 at t = 1,
    // so x is 99.9 rather than 100, and the action is removed all the same.
    node->runAction(ease);
    pass(0.5f);
    pass(1.0f);
    EXPECT_NEAR(node->position().x, 99.9f, 1e-4f);
    EXPECT_EQ(manager()->numberOfRunningActionsInTarget(node), 0u);
}

TEST_F(ZTEaseActionsTest, EaseOutAroundAMoveIsAheadHalfway)
{
    ZTNode* node = runningNode();
    node->runAction(ZTEaseOut::actionWithAction(ZTMoveBy::actionWithDuration(2.0f, CGPoint{100, 0}), 2.0f));
    // The first pass primes. After 1 s of the 2 s move, t = 0.5 and out at rate 2 gives sqrt(0.5),
    // so x is about 70.71. The next second ends the move at exactly 100.
    pass(0.1f);
    pass(1.0f);
    EXPECT_NEAR(node->position().x, 70.710677f, 1e-3f);
    pass(1.0f);
    EXPECT_FLOAT_EQ(node->position().x, 100);
}

struct EaseReverseCase {
    const char* name;
    std::function<ZTEaseAction*(ZTFiniteTimeAction*)> make;
    std::string reversedClass;
    float reversedParameter;  // rate or period; NAN where the class has none
};

void PrintTo(const EaseReverseCase& c, std::ostream* os) { *os << c.name; }

class EaseReverseTest : public ActionTest, public ::testing::WithParamInterface<EaseReverseCase> {};

// Reads the rate of rate eases and the period of elastic eases, and gives NAN for the rest,
// matching the NAN entries of the reverse table.
float parameterOf(ZTAction* action)
{
    if (auto* rate = dynamic_cast<ZTEaseRateAction*>(action)) return rate->rate();
    if (auto* elastic = dynamic_cast<ZTEaseElastic*>(action)) return elastic->period();
    return NAN;
}

TEST_P(EaseReverseTest, WrapsTheInnerReverseInTheCounterpart)
{
    const EaseReverseCase& c = GetParam();
    ZTEaseAction* ease = c.make(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}));
    auto* reversed = dynamic_cast<ZTEaseAction*>(ease->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->className(), c.reversedClass);
    if (std::isnan(c.reversedParameter)) EXPECT_TRUE(std::isnan(parameterOf(reversed)));
    else EXPECT_FLOAT_EQ(parameterOf(reversed), c.reversedParameter);
    EXPECT_FLOAT_EQ(reversed->duration(), 1.0f);
    ZTNode* node = ZTNode::node();
    reversed->startWithTarget(node);
    // The reversed ease wraps the inner move's reverse. Updating that inner action straight to 1
    // moves the fresh node by -10.
    reversed->innerAction()->update(1);
    EXPECT_FLOAT_EQ(node->position().x, -10);
}

// Rate eases in and out, and the rate base, reverse to the same class with 1 / rate (4 gives 0.25,
// 2 gives 0.5). In-out keeps its rate. In and out swap for exponential, sine, elastic, bounce and
// back. Elastic keeps its period, and ElasticOut built without one reports 0.3.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseReverseTest,
    ::testing::Values(
        EaseReverseCase{"Plain", ease<ZTEaseAction>(), "ZTEaseAction", NAN},
        EaseReverseCase{"RateBase", ease<ZTEaseRateAction>(4.0f), "ZTEaseRateAction", 0.25f},
        EaseReverseCase{"In", ease<ZTEaseIn>(2.0f), "ZTEaseIn", 0.5f},
        EaseReverseCase{"Out", ease<ZTEaseOut>(4.0f), "ZTEaseOut", 0.25f},
        EaseReverseCase{"InOut", ease<ZTEaseInOut>(3.0f), "ZTEaseInOut", 3.0f},
        EaseReverseCase{"ExponentialIn", ease<ZTEaseExponentialIn>(), "ZTEaseExponentialOut", NAN},
        EaseReverseCase{"ExponentialOut", ease<ZTEaseExponentialOut>(), "ZTEaseExponentialIn", NAN},
        EaseReverseCase{"ExponentialInOut", ease<ZTEaseExponentialInOut>(), "ZTEaseExponentialInOut", NAN},
        EaseReverseCase{"SineIn", ease<ZTEaseSineIn>(), "ZTEaseSineOut", NAN},
        EaseReverseCase{"SineOut", ease<ZTEaseSineOut>(), "ZTEaseSineIn", NAN},
        EaseReverseCase{"SineInOut", ease<ZTEaseSineInOut>(), "ZTEaseSineInOut", NAN},
        EaseReverseCase{"ElasticIn", ease<ZTEaseElasticIn>(0.4f), "ZTEaseElasticOut", 0.4f},
        EaseReverseCase{"ElasticOut", ease<ZTEaseElasticOut>(), "ZTEaseElasticIn", 0.3f},
        EaseReverseCase{"ElasticInOut", ease<ZTEaseElasticInOut>(0.2f), "ZTEaseElasticInOut", 0.2f},
        EaseReverseCase{"BounceBase", ease<ZTEaseBounce>(), "ZTEaseBounce", NAN},
        EaseReverseCase{"BounceIn", ease<ZTEaseBounceIn>(), "ZTEaseBounceOut", NAN},
        EaseReverseCase{"BounceOut", ease<ZTEaseBounceOut>(), "ZTEaseBounceIn", NAN},
        EaseReverseCase{"BounceInOut", ease<ZTEaseBounceInOut>(), "ZTEaseBounceInOut", NAN},
        EaseReverseCase{"BackIn", ease<ZTEaseBackIn>(), "ZTEaseBackOut", NAN},
        EaseReverseCase{"BackOut", ease<ZTEaseBackOut>(), "ZTEaseBackIn", NAN},
        EaseReverseCase{"BackInOut", ease<ZTEaseBackInOut>(), "ZTEaseBackInOut", NAN}),
    [](const ::testing::TestParamInfo<EaseReverseCase>& param) { return std::string(param.param.name); });

TEST_F(ZTEaseActionsTest, CopyKeepsClassParameterAndACopyOfTheInnerAction)
{
    ZTEaseInOut* ease = ZTEaseInOut::actionWithAction(ZTMoveBy::actionWithDuration(1.5f, CGPoint{10, 0}), 3.0f);
    Ref<ZTEaseInOut> copy = ease->copy();
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->rate(), 3.0f);
    EXPECT_FLOAT_EQ(copy->duration(), 1.5f);
    EXPECT_NE(copy->innerAction(), ease->innerAction());
    EXPECT_EQ(copy->innerAction()->className(), "ZTMoveBy");

    ZTEaseElasticOut* elastic = ZTEaseElasticOut::actionWithAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{1, 0}), 0.6f);
    Ref<ZTEaseElasticOut> elasticCopy = elastic->copy();
    EXPECT_FLOAT_EQ(elasticCopy->period(), 0.6f);
    // ztCopy of a bounce-in around a copied elastic keeps the outer class.
    EXPECT_EQ(ztCopy(static_cast<ZTAction*>(ZTEaseBounceIn::actionWithAction(elastic->copy().get())))->className(),
              "ZTEaseBounceIn");

    // The copy runs on its own.
    ZTNode* node = runningNode();
    // The first pass primes. 0.75 s is half of the 1.5 s move, and in-out at rate 3 gives 0.5
    // there, so the copy moves the node to 5.
    node->runAction(copy);
    pass(0);
    pass(0.75f);
    EXPECT_NEAR(node->position().x, 5, 1e-4f);
}

TEST_F(ZTEaseActionsTest, StopStopsTheInnerActionAndEaseWithoutTargetDoesNothing)
{
    auto* inner = Counted<ZTMoveBy>::actionWithDuration(1.0f, CGPoint{10, 0});
    ZTEaseIn* ease = ZTEaseIn::actionWithAction(inner, 2.0f);
    ease->update(0.5f);  // not started
    ease->stop();
    // The ease was updated and stopped before any start, and the inner move saw no stop. Run to
    // its end on a node, the ease stops the inner move once, leaving it at 10.
    EXPECT_EQ(inner->stops, 0);
    ZTNode* node = runningNode();
    node->runAction(ease);
    pass(0);
    pass(1.0f);
    EXPECT_EQ(inner->stops, 1);
    EXPECT_FLOAT_EQ(node->position().x, 10);
}

}  // namespace ease_tests
