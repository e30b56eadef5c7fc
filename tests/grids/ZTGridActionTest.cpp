/*
 * Tests how grid actions install, replace and reuse a node's grid, and how amplitude wrappers pass
 * a shaped rate to the effect they wrap. Each test gets a fresh white stage layer from SetUp.
 * Actions are started with startWithTarget and driven by explicit update calls, so no scheduler
 * runs. RecordingEffect keeps every rate and time it receives, so a test can read back exactly
 * what a wrapper delivered.
 */
#include <vector>

#include "GridTestSupport.h"
#include "ZTAmplitudeActions.h"
#include "ZTGridAction.h"

namespace {

// An effect with an amplitude that records the rates and times it is given.
class RecordingEffect : public ZTGridActionCreator<RecordingEffect, ZTGrid3DAction> {
public:
    // Each call appends, so a test can count how often a wrapper set the rate as well as read its
    // value.
    void setAmplitudeRate(float rate) override { rates.push_back(rate); }
    // Reading before any rate was set gives 0.
    float getAmplitudeRate() const override { return rates.empty() ? 0 : rates.back(); }
    // Records t without deforming anything. startWithTarget is inherited from ZTGrid3DAction, so a
    // grid is still installed on the node.
    void update(float t) override { times.push_back(t); }
    std::vector<float> rates, times;
};

}  // namespace

class GridActionTest : public GridTest {
protected:
    // The target for every test: an opaque white layer already on the stage.
    void SetUp() override { node = stageLayer({255, 255, 255, 255}); }
    ZTNode* node = nullptr;
};

TEST_F(GridActionTest, StartingInstallsAnActiveGridOfTheActionsKindAndSize)
{
    // Starting must leave a ZTGrid3D of exactly 3 x 2 on the node, switched on.
    ZTGrid3DAction::actionWithSize(ztGridSize{3, 2}, 1.0f)->startWithTarget(node);
    auto* grid = dynamic_cast<ZTGrid3D*>(node->grid());
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->active());
    EXPECT_EQ(grid->gridSize(), (ztGridSize{3, 2}));

    // Without a pending reuse the next effect replaces it; the old one is switched off.
    Ref<ZTGridBase> old(grid, kZTRetain);
    // This action has the same size but the tiled kind, so a different grid class must take the
    // node's grid.
    ZTTiledGrid3DAction::actionWithSize(ztGridSize{3, 2}, 1.0f)->startWithTarget(node);
    EXPECT_FALSE(old->active());
    ASSERT_NE(dynamic_cast<ZTTiledGrid3D*>(node->grid()), nullptr);
    EXPECT_TRUE(node->grid()->active());
}

TEST_F(GridActionTest, AReusedGridKeepsItsShapeForTheNextEffect)
{
    ZTGrid3DAction::actionWithSize(ztGridSize{2, 2}, 1.0f)->startWithTarget(node);
    auto* grid = static_cast<ZTGrid3D*>(node->grid());
    // A deformed vertex shows afterwards whether the next start kept the current shape as its
    // undeformed one.
    grid->setVertex({1, 1}, {1, 2, 3});
    ZTReuseGrid::actionWithTimes(1)->startWithTarget(node);
    EXPECT_EQ(grid->reuseGrid(), 1);
    // This action has the same size and kind as the running grid, so the node keeps the same grid
    // object.
    ZTGrid3DAction::actionWithSize(ztGridSize{2, 2}, 1.0f)->startWithTarget(node);
    EXPECT_EQ(node->grid(), grid);
    // The deformed vertex has become the original, so the reuse copied the current shape.
    EXPECT_EQ(grid->originalVertex({1, 1}), (ztVertex3F{1, 2, 3}));
    // The start used up the one pending reuse.
    EXPECT_EQ(grid->reuseGrid(), 0);
}

TEST_F(GridActionTest, AGridThatCannotBeReusedRaises)
{
    // Each case breaks one condition a reused grid must meet: the grid is active, has the same
    // size, and has the same kind.
    struct Case {
        const char* what;
        bool active;
        ztGridSize size;
        bool tiled;
    } cases[] = {{"inactive", false, {2, 2}, false}, {"other size", true, {2, 3}, false}, {"other kind", true, {2, 2}, true}};
    for (const Case& c : cases) {
        ZTGrid3DAction::actionWithSize(ztGridSize{2, 2}, 1.0f)->startWithTarget(node);
        // A reuse is requested before the next start, so that start takes the reuse path.
        node->grid()->setReuseGrid(1);
        node->grid()->setActive(c.active);
        // The tiled action is cast to the base pointer so both branches of the conditional have
        // one type.
        ZTGridAction* next = c.tiled ? static_cast<ZTGridAction*>(ZTTiledGrid3DAction::actionWithSize(c.size, 1.0f))
                                     : ZTGrid3DAction::actionWithSize(c.size, 1.0f);
        SCOPED_TRACE(c.what);
        expectNamedError([&] { next->startWithTarget(node); }, "GridBase", "Cannot reuse grid");
        // Clearing the count makes the next case's fresh start replace the grid instead of trying
        // to reuse it.
        node->grid()->setReuseGrid(0);
    }
}

TEST_F(GridActionTest, StopAndReuseOnlyTouchAnActiveGrid)
{
    // With no grid on the node, reuse and stop both do nothing and raise nothing.
    ZTReuseGrid::actionWithTimes(2)->startWithTarget(node);  // no grid: nothing
    ZTStopGrid::action()->startWithTarget(node);
    EXPECT_EQ(node->grid(), nullptr);

    ZTGrid3DAction::actionWithSize(ztGridSize{1, 1}, 1.0f)->startWithTarget(node);
    ZTGridBase* grid = node->grid();
    ZTStopGrid::action()->startWithTarget(node);
    EXPECT_FALSE(grid->active());
    // Reuse on an inactive grid is ignored, so the count stays 0.
    ZTReuseGrid::actionWithTimes(2)->startWithTarget(node);
    EXPECT_EQ(grid->reuseGrid(), 0);
    grid->setActive(true);
    // Once the grid is active again, the requested 2 is stored.
    ZTReuseGrid::actionWithTimes(2)->startWithTarget(node);
    EXPECT_EQ(grid->reuseGrid(), 2);

    ZTReuseGrid* reuse = ZTReuseGrid::actionWithTimes(5);
    EXPECT_EQ(reuse->times(), 5);
    // A copy does not carry the times count: it reads 0 while the original reads 5.
    EXPECT_EQ(reuse->copy()->times(), 0);
}

TEST_F(GridActionTest, TheBaseActionHasNoGridAndCopiesKeepSizeAndDuration)
{
    ZTGridAction* base = ZTGridAction::actionWithSize(ztGridSize{1, 1}, 1.0f);
    // The base action has no grid kind of its own, so asking for its grid raises.
    expectNamedError([&] { (void)base->grid(); }, "GridBase", "Abstract class needs implementation");
    Ref<ZTGrid3DAction> copy = ZTGrid3DAction::actionWithSize(ztGridSize{4, 5}, 2.0f)->copy();
    EXPECT_EQ(copy->gridSize(), (ztGridSize{4, 5}));
    EXPECT_EQ(copy->duration(), 2.0f);
    // Reversing yields a ZTReverseTime that keeps the 2 s duration of the copy.
    auto* reversed = dynamic_cast<ZTReverseTime*>(copy->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->duration(), 2.0f);
}

TEST_F(GridActionTest, AmplitudeWrappersShapeTheRate)
{
    // Each case gives the expected rate the inner effect receives for a given wrapper rate and
    // time. Accel with rate 3 at t 0.5 expects 0.125, which is 0.5 cubed. AccelDeccel expects 0.5
    // at both 0.25 and 0.75 and 1 at 0.5. (-0.5)^2.5 has no real value, yet 0.17677670 equals
    // 0.5^2.5. The values -0.125 and -0.35355339 are -(0.25^1.5) and -(0.5^1.5).
    struct Case {
        ZTAmplitudeAction* wrapper;
        float rate, t, expected;
    } cases[] = {
        {ZTAccelDeccelAmplitude::actionWithAction(RecordingEffect::actionWithSize(ztGridSize{1, 1}, 1.0f), 1.0f), 1, 0.25f, 0.5f},
        {ZTAccelDeccelAmplitude::actionWithAction(RecordingEffect::actionWithSize(ztGridSize{1, 1}, 1.0f), 1.0f), 1, 0.75f, 0.5f},
        {ZTAccelDeccelAmplitude::actionWithAction(RecordingEffect::actionWithSize(ztGridSize{1, 1}, 1.0f), 1.0f), 1, 0.5f, 1},
        {ZTDeccelAmplitude::actionWithAction(RecordingEffect::actionWithSize(ztGridSize{1, 1}, 1.0f), 1.0f), 2, 0.5f, 0.25f},
        {ZTAccelAmplitude::actionWithAction(RecordingEffect::actionWithSize(ztGridSize{1, 1}, 1.0f), 1.0f), 3, 0.5f, 0.125f},
        // Outside 0...1, where an overshooting ease sends them, fractional rates stay finite.
        {ZTAccelAmplitude::actionWithAction(RecordingEffect::actionWithSize(ztGridSize{1, 1}, 1.0f), 1.0f), 2.5f, -0.5f, 0.17677670f},
        {ZTDeccelAmplitude::actionWithAction(RecordingEffect::actionWithSize(ztGridSize{1, 1}, 1.0f), 1.0f), 1.5f, 1.25f, -0.125f},
        {ZTAccelDeccelAmplitude::actionWithAction(RecordingEffect::actionWithSize(ztGridSize{1, 1}, 1.0f), 1.0f), 1.5f, -0.25f, -0.35355339f},
    };
    for (const Case& c : cases) {
        // The rate is set before start so the wrapper uses it from the first update.
        c.wrapper->setRate(c.rate);
        c.wrapper->startWithTarget(node);
        // One update must produce exactly one rate on the inner effect and pass t to it unchanged.
        c.wrapper->update(c.t);
        // The static cast holds because every case wraps a RecordingEffect.
        auto* inner = static_cast<RecordingEffect*>(c.wrapper->innerAction());
        ASSERT_EQ(inner->rates.size(), 1u) << c.wrapper->className();
        EXPECT_FLOAT_EQ(inner->rates[0], c.expected) << c.wrapper->className() << " at " << c.t;
        EXPECT_EQ(inner->times, std::vector<float>{c.t});
        EXPECT_NE(node->grid(), nullptr);  // the wrapped effect was started on the node
    }
}

TEST_F(GridActionTest, AmplitudeWrapperCopiesAndReversesCarryTheWrappedAction)
{
    // The wrapper lasts 3 s while its inner effect lasts 1 s. The copy must keep the wrapper's 3
    // s.
    ZTAccelAmplitude* wrapper = ZTAccelAmplitude::actionWithAction(RecordingEffect::actionWithSize(ztGridSize{1, 1}, 1.0f), 3.0f);
    wrapper->setRate(2);
    Ref<ZTAccelAmplitude> copy = wrapper->copy();
    ASSERT_NE(copy->innerAction(), nullptr);
    // The copy owns its own inner action and does not share the original's.
    EXPECT_NE(copy->innerAction(), wrapper->innerAction());
    EXPECT_EQ(copy->rate(), 2);
    EXPECT_EQ(copy->duration(), 3.0f);
    copy->startWithTarget(node);
    copy->update(0.5f);
    // Rate 2 at t 0.5 gives 0.5 squared, 0.25, so the rate survived the copy.
    EXPECT_FLOAT_EQ(static_cast<RecordingEffect*>(copy->innerAction())->rates.at(0), 0.25f);

    auto* reversed = dynamic_cast<ZTAccelAmplitude*>(wrapper->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->duration(), 3.0f);
    // The reversed wrapper reads rate 1 although the original was set to 2.
    EXPECT_EQ(reversed->rate(), 1);
    EXPECT_NE(dynamic_cast<ZTReverseTime*>(reversed->innerAction()), nullptr);
}

TEST_F(GridActionTest, WrappingAnActionWithoutAmplitudeRaisesAtTheFirstUpdate)
{
    // ZTDelayTime has no amplitude. Starting succeeds, and the failure comes only when update sets
    // the inner rate.
    ZTDeccelAmplitude* wrapper = ZTDeccelAmplitude::actionWithAction(ZTDelayTime::actionWithDuration(1.0f), 1.0f);
    wrapper->startWithTarget(node);
    expectNamedError([&] { wrapper->update(0); }, "IntervalAction (Amplitude)", "Abstract class needs implementation");
    expectNamedError([&] { (void)wrapper->innerAction()->getAmplitudeRate(); }, "IntervalAction (Amplitude)",
                     "Abstract class needs implementation");
}

TEST_F(GridActionTest, AWrapperWithoutAnActionStopsWithAClearMessage)
{
    // The wrapper is built from a duration alone and has no inner action. Starting aborts the
    // process, so EXPECT_DEATH runs it in a child process.
    ZTAccelAmplitude* empty = ZTAccelAmplitude::actionWithDuration(1.0f);
    EXPECT_DEATH(empty->startWithTarget(node), "no action to drive");
}
