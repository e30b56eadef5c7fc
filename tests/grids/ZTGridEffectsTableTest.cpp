/*
 * Runs a table of every grid effect through three checks. Copying must keep the class, grid size
 * and duration. On a running stage, an effect must install an active grid, and removing its node
 * mid-effect must leave the red parent layer drawn. A final test drives a Waves3D through an
 * AccelDeccel amplitude wrapper and reads the rate before and after its peak.
 */
#include <functional>
#include <typeinfo>
#include <vector>

#include "GridTestSupport.h"
#include "ZTAmplitudeActions.h"
#include "ZTGrid3DActions.h"
#include "ZTTiledGrid3DActions.h"

namespace {

struct Effect {
    const char* name;
    // Each call returns a new action, so every loop gets fresh instances.
    std::function<ZTGridAction*()> make;
};

// Every effect with a 1 x 1 grid (what the flips need) and a duration of 0.2 s.
const std::vector<Effect>& everyEffect()
{
    // g is static, so the capture-free lambdas can use it.
    static const ztGridSize g{1, 1};
    static const std::vector<Effect> effects = {
        {"Waves3D", [] { return ZTWaves3D::actionWithWaves(2, 5.0f, g, 0.2f); }},
        {"FlipX3D", [] { return ZTFlipX3D::actionWithDuration(0.2f); }},
        {"FlipY3D", [] { return ZTFlipY3D::actionWithDuration(0.2f); }},
        {"Lens3D", [] { return ZTLens3D::actionWithPosition(CGPoint{100, 100}, 50.0f, g, 0.2f); }},
        {"Ripple3D", [] { return ZTRipple3D::actionWithPosition(CGPoint{100, 100}, 50.0f, 2, 5.0f, g, 0.2f); }},
        {"Shaky3D", [] { return ZTShaky3D::actionWithRange(3, true, g, 0.2f); }},
        {"Liquid", [] { return ZTLiquid::actionWithWaves(2, 5.0f, g, 0.2f); }},
        {"Waves", [] { return ZTWaves::actionWithWaves(2, 5.0f, true, true, g, 0.2f); }},
        {"Twirl", [] { return ZTTwirl::actionWithPosition(CGPoint{100, 100}, 2, 1.0f, g, 0.2f); }},
        {"PageTurn3D", [] { return ZTPageTurn3D::actionWithSize(g, 0.2f); }},
        {"ShakyTiles3D", [] { return ZTShakyTiles3D::actionWithRange(3, true, g, 0.2f); }},
        {"ShatteredTiles3D", [] { return ZTShatteredTiles3D::actionWithRange(3, true, g, 0.2f); }},
        {"ShuffleTiles", [] { return ZTShuffleTiles::actionWithSeed(5, g, 0.2f); }},
        {"FadeOutTRTiles", [] { return ZTFadeOutTRTiles::actionWithSize(g, 0.2f); }},
        {"FadeOutBLTiles", [] { return ZTFadeOutBLTiles::actionWithSize(g, 0.2f); }},
        {"FadeOutUpTiles", [] { return ZTFadeOutUpTiles::actionWithSize(g, 0.2f); }},
        {"FadeOutDownTiles", [] { return ZTFadeOutDownTiles::actionWithSize(g, 0.2f); }},
        {"TurnOffTiles", [] { return ZTTurnOffTiles::actionWithSeed(5, g, 0.2f); }},
        {"WavesTiles3D", [] { return ZTWavesTiles3D::actionWithWaves(2, 5.0f, g, 0.2f); }},
        {"JumpTiles3D", [] { return ZTJumpTiles3D::actionWithJumps(2, 5.0f, g, 0.2f); }},
        {"SplitRows", [] { return ZTSplitRows::actionWithRows(1, 0.2f); }},
        {"SplitCols", [] { return ZTSplitCols::actionWithCols(1, 0.2f); }},
    };
    return effects;
}

}  // namespace

TEST_F(GridTest, EveryEffectCopiesToItsOwnClassWithItsSizeAndDuration)
{
    for (const Effect& e : everyEffect()) {
        ZTGridAction* action = e.make();
        ASSERT_NE(action, nullptr) << e.name;
        // The class name must be exactly "ZT" followed by the table name.
        EXPECT_EQ(action->className(), std::string("ZT") + e.name);
        Ref<ZTGridAction> copy = ztCopy(action);
        ASSERT_NE(copy, nullptr) << e.name;
        const ZTGridAction& copied = *copy;
        // typeid of a reference to a polymorphic object gives its dynamic type, so the copy must
        // be the same leaf class, not a base.
        EXPECT_EQ(typeid(copied), typeid(*action)) << e.name;
        EXPECT_EQ(copy->gridSize(), action->gridSize()) << e.name;
        EXPECT_EQ(copy->duration(), action->duration()) << e.name;
    }
}

TEST_F(GridTest, EveryEffectRunsThroughItsFramesOnAStageAndSurvivesItsNodesRemoval)
{
    ZTColorLayer* layer = stageLayer({200, 0, 0, 255});
    for (const Effect& e : everyEffect()) {
        SCOPED_TRACE(e.name);
        ZTColorLayer* child = ZTColorLayer::layerWithColor({0, 0, 200, 255});
        layer->addChild(child);
        child->runAction(e.make());
        // Three steps of 0.05 s cover 0.15 s of the 0.2 s effect, so the effect is still running
        // when the node is removed.
        harness.steps(3, 0.05f);
        ASSERT_NE(child->grid(), nullptr);
        EXPECT_TRUE(child->grid()->active());
        // Removed with cleanup in the middle of the effect: its actions go with it.
        layer->removeChild(child, true);
        harness.steps(2, 0.05f);
        // Two more steps later, the window centre shows the red parent, so the removed child and
        // its grid no longer draw.
        EXPECT_GE(harness.pixelAt(240, 160).r, 190);
    }
}

TEST_F(GridTest, AnAmplitudeWrapperDrivesAnEffectOnStage)
{
    ZTColorLayer* layer = stageLayer({0, 0, 200, 255});
    ZTWaves3D* waves = ZTWaves3D::actionWithWaves(1, 30.0f, ztGridSize{8, 6}, 1.0f);
    layer->runAction(ZTAccelDeccelAmplitude::actionWithAction(waves, 1.0f));
    harness.steps(16, 1.0f / 30);  // the first step primes; then 15 steps reach t = 0.5, full amplitude
    // At the midpoint the wrapper must have set the rate to 1, within 1e-3.
    EXPECT_NEAR(waves->amplitudeRate(), 1, 1e-3);
    harness.steps(10, 1.0f / 30);
    // Ten more steps bring t to about 0.83, past the peak, where the rate must have fallen below
    // half.
    EXPECT_LT(waves->amplitudeRate(), 0.5f);
    // The blue layer still draws at the centre while the effect runs.
    EXPECT_GE(harness.pixelAt(240, 160).b, 190);
}
