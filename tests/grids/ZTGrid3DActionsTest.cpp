/*
 * These tests drive the 3D grid actions by hand on the white full-screen layer from EffectTest.
 * Each action is started on the layer and given a time, and then every vertex is compared with its
 * original position. The checks cover page turn, waves, flips, lens, ripple, shaky, liquid and
 * twirl, copies keeping their parameters, and the flip grid-size error. One flip is rendered and
 * read back as pixels. The last test checks ztGridShake alone against the seeded platform
 * generator.
 */
#include <cmath>

#include "GridTestSupport.h"
#include "ZTGrid3DActions.h"
#include "platform/Random.h"

class Grid3DActionsTest : public EffectTest<ZTGrid3D> {
protected:    // Every vertex (i, j) of the grid.
    // The loops are inclusive because a grid of s cells has s + 1 vertices on each side. Each call
    // receives the current and the original vertex.
    template <class F>
    void eachVertex(F&& f) const
    {
        const ztGridSize s = grid()->gridSize();
        for (int32_t i = 0; i <= s.x; ++i)
            for (int32_t j = 0; j <= s.y; ++j) f(grid()->vertex({i, j}), grid()->originalVertex({i, j}));
    }
};

TEST_F(Grid3DActionsTest, PageTurnStartsFlatAndEndsTurnedAwayWithoutNaN)
{
    // At t = 0 the page turn leaves x and y in place but sets every z to 0.9.
    ZTPageTurn3D* turn = at(ZTPageTurn3D::actionWithSize(ztGridSize{16, 12}, 1.0f), 0);
    eachVertex([](ztVertex3F v, ztVertex3F o) {
        EXPECT_NEAR(v.x, o.x, 1e-3);
        EXPECT_NEAR(v.y, o.y, 1e-3);
        EXPECT_EQ(v.z, 0.9f);
    });
    turn->update(0.5f);
    bool curled = false;
    eachVertex([&](ztVertex3F v, ztVertex3F o) { curled = curled || v.x < o.x - 1; });
    EXPECT_TRUE(curled);
    // At t = 1 every vertex folds to x 0 with no NaN. The 0.9999 check below shows the approach to
    // that limit is continuous.
    turn->update(1);
    eachVertex([](ztVertex3F v, ztVertex3F o) {
        ASSERT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.z, 0.9f);
        EXPECT_GE(v.y, o.y - 1e-3);  // folded onto the spine at x = 0
    });
    // Just before the end the curl is close to that limit.
    turn->update(0.9999f);
    eachVertex([](ztVertex3F v, ztVertex3F) { EXPECT_LT(std::fabs(v.x), 20); });
}

TEST_F(Grid3DActionsTest, WavesStartFromTheDiagonalPhase)
{
    ZTWaves3D* waves = at(ZTWaves3D::actionWithWaves(2, 10.0f, ztGridSize{4, 4}, 1.0f), 0);
    eachVertex([](ztVertex3F v, ztVertex3F o) {
        EXPECT_EQ(v.x, o.x);
        EXPECT_EQ(v.y, o.y);
        // Vertex (0, 0) starts at sin(0) * 10 = 0.
        EXPECT_FLOAT_EQ(v.z, std::sin((o.x + o.y) * 0.01f) * 10);
    });
    waves->setAmplitudeRate(0.5f);
    // Two waves at t = 0.125 give phase 2 * 2π * 0.125 = π/2, so sin is 1 at the origin. The rate
    // of 0.5 halves the amplitude of 10 to 5.
    waves->update(0.125f);  // a quarter wave: phase pi / 2
    EXPECT_NEAR(grid()->vertex({0, 0}).z, 5, 1e-4);
    // The copy keeps waves and amplitude, but its amplitude rate is back to 1.
    Ref<ZTWaves3D> copy = waves->copy();
    EXPECT_EQ(copy->waves(), 2);
    EXPECT_EQ(copy->amplitude(), 10);
    EXPECT_EQ(copy->amplitudeRate(), 1);

    // In the plane: only vertical waves move x (by y), horizontal ones move y (by the new x).
    at(ZTWaves::actionWithWaves(1, 8.0f, false, true, ztGridSize{2, 2}, 1.0f), 0);
    eachVertex([](ztVertex3F v, ztVertex3F o) {
        EXPECT_FLOAT_EQ(v.x, o.x + std::sin(o.y * 0.01f) * 8);
        EXPECT_EQ(v.y, o.y);
    });
    at(ZTWaves::actionWithWaves(1, 8.0f, true, true, ztGridSize{2, 2}, 1.0f), 0);
    eachVertex([](ztVertex3F v, ztVertex3F o) {
        // With both directions on, y is shifted by sin of the already shifted x.
        EXPECT_FLOAT_EQ(v.y, o.y + std::sin(v.x * 0.01f) * 8);
    });
}

TEST_F(Grid3DActionsTest, FlipsTurnTheNearEdgeInAndUp)
{
    ZTFlipX3D* flip = at(ZTFlipX3D::actionWithDuration(1.0f), 0);
    eachVertex([](ztVertex3F v, ztVertex3F o) { EXPECT_EQ(v, o); });
    flip->update(0.5f);
    // The 1 x 1 grid has vertices at x 0 and 480. At t = 0.5 the near edge moves in by 480 - 480
    // cos(π/4), about 140.6.
    const float dx = 480 - 480 * std::cos(3.1415927f / 4);
    for (int32_t j = 0; j < 2; ++j) {
        EXPECT_FLOAT_EQ(grid()->vertex({0, j}).x, dx);
        EXPECT_EQ(grid()->vertex({0, j}).z, 120);
        EXPECT_FLOAT_EQ(grid()->vertex({1, j}).x, 480 - dx);
        EXPECT_EQ(grid()->vertex({1, j}).z, -120);
    }
    at(ZTFlipY3D::actionWithDuration(1.0f), 0.5f);
    const float dy = 320 - 320 * std::cos(3.1415927f / 4);
    EXPECT_FLOAT_EQ(grid()->vertex({1, 0}).y, dy);
    EXPECT_EQ(grid()->vertex({1, 0}).z, 80);
    EXPECT_FLOAT_EQ(grid()->vertex({1, 1}).y, 320 - dy);
    EXPECT_EQ(grid()->vertex({1, 1}).x, 480);

    // Any grid other than 1 x 1 is refused, and the Y flip raises the same error name, FlipX3D.
    for (auto make : {+[] { (void)ZTFlipX3D::actionWithSize(ztGridSize{2, 1}, 1.0f); },
                      +[] { (void)ZTFlipY3D::actionWithSize(ztGridSize{1, 2}, 1.0f); }})
        expectNamedError(make, "FlipX3D", "Grid size must be (1,1)");
    // The copy is still a Y flip.
    EXPECT_NE(dynamic_cast<ZTFlipY3D*>(ZTFlipY3D::actionWithDuration(1.0f)->copy().get()), nullptr);
}

TEST_F(Grid3DActionsTest, LensAndRippleOnlyTouchTheInsideOfTheirRadius)
{
    ZTLens3D* lens = at(ZTLens3D::actionWithPosition(CGPoint{240, 160}, 100.0f, ztGridSize{8, 8}, 1.0f), 0);
    eachVertex([](ztVertex3F v, ztVertex3F o) {
        const float r = std::hypot(o.x - 240, o.y - 160);
        // Vertices at or beyond radius 100, and the one exactly at the centre, stay put. Those
        // inside rise in z.
        if (r >= 100 || r == 0) {
            EXPECT_EQ(v, o);
        } else {
            EXPECT_GT(v.z, 0);
        }
    });
    EXPECT_EQ(grid()->vertex({4, 4}), grid()->originalVertex({4, 4}));  // the centre itself stays
    // Not moved: the mesh is left alone.
    grid()->setVertex({3, 4}, {1, 1, 1});
    lens->update(0.5f);
    EXPECT_EQ(grid()->vertex({3, 4}), (ztVertex3F{1, 1, 1}));
    lens->setPosition({200, 160});
    lens->update(0.5f);
    EXPECT_NE(grid()->vertex({3, 4}).x, 1);
    // The copy carries a lens effect of 0.7, which this test never sets.
    EXPECT_FLOAT_EQ(lens->copy()->lensEffect(), 0.7f);

    at(ZTRipple3D::actionWithPosition(CGPoint{0, 0}, 200.0f, 2, 30.0f, ztGridSize{8, 8}, 1.0f), 0.1f);
    int moved = 0;
    eachVertex([&](ztVertex3F v, ztVertex3F o) {
        if (std::hypot(o.x, o.y) >= 200) {
            EXPECT_EQ(v, o);
        } else {
            moved += v.z != o.z;
        }
    });
    EXPECT_GT(moved, 0);
}

TEST_F(Grid3DActionsTest, ShakyDrawsTwoOrThreeNumbersPerVertexAndRangeZeroShakesNothing)
{
    for (bool shakeZ : {false, true}) {
        // A 3 x 2 grid has 4 * 3 = 12 vertices. Replaying the reseeded generator 24 or 36 times
        // reaches the same next value, so each update draws two numbers per vertex, or three with
        // shakeZ. Range 4 gives offsets from -4 to 3.
        ZTShaky3D* shaky = at(ZTShaky3D::actionWithRange(4, shakeZ, ztGridSize{3, 2}, 1.0f), 0);
        platform::cSrand(9);
        shaky->update(0.3f);
        const int after = platform::cRand();
        platform::cSrand(9);
        for (int n = 0; n < 12 * (shakeZ ? 3 : 2); ++n) (void)platform::cRand();
        EXPECT_EQ(platform::cRand(), after) << "shakeZ " << shakeZ;
        eachVertex([&](ztVertex3F v, ztVertex3F o) {
            EXPECT_GE(v.x - o.x, -4);
            EXPECT_LE(v.x - o.x, 3);
            if (!shakeZ) {
                EXPECT_EQ(v.z, o.z);
            }
        });
    }
    at(ZTShaky3D::actionWithRange(0, true, ztGridSize{3, 2}, 1.0f), 0.5f);
    eachVertex([](ztVertex3F v, ztVertex3F o) { EXPECT_EQ(v, o); });
}

TEST_F(Grid3DActionsTest, LiquidKeepsTheBorderAndTwirlKeepsTheMiddle)
{
    at(ZTLiquid::actionWithWaves(2, 20.0f, ztGridSize{4, 4}, 1.0f), 0.1f);
    int inner = 0;
    for (int32_t i = 0; i <= 4; ++i) {
        for (int32_t j = 0; j <= 4; ++j) {
            const bool border = i == 0 || j == 0 || i == 4 || j == 4;
            const ztVertex3F v = grid()->vertex({i, j}), o = grid()->originalVertex({i, j});
            if (border) {
                EXPECT_EQ(v, o);
            } else {
                inner += v.x != o.x;
            }
        }
    }
    EXPECT_GT(inner, 0);
    // A 1 x 5 grid has i only 0 or 1, so every vertex lies on the border and none moves.
    at(ZTLiquid::actionWithWaves(2, 20.0f, ztGridSize{1, 5}, 1.0f), 0.1f);
    eachVertex([](ztVertex3F v, ztVertex3F o) { EXPECT_EQ(v, o); });

    ZTTwirl* twirl = at(ZTTwirl::actionWithPosition(CGPoint{240, 160}, 1, 1.0f, ztGridSize{4, 4}, 1.0f), 0.3f);
    EXPECT_EQ(twirl->position(), (CGPoint{240, 160}));
    // On a 4 x 4 grid over 480 x 320, vertex (2, 2) sits at the twirl centre and stays there.
    EXPECT_EQ(grid()->vertex({2, 2}), grid()->originalVertex({2, 2}));
    const ztVertex3F corner = grid()->vertex({0, 0});
    EXPECT_NEAR(std::hypot(corner.x - 240, corner.y - 160), std::hypot(240.0f, 160.0f), 1e-2);  // turned, not moved out
    EXPECT_GT(std::fabs(corner.x), 1);
}

TEST_F(Grid3DActionsTest, AFlipDrawsThePictureMirrored)
{
    // The left half is red and the rest is green.
    ZTColorLayer* left = ZTColorLayer::layerWithColor({255, 0, 0, 255}, 240, 320);
    node->addChild(left);
    static_cast<ZTColorLayer*>(node)->setColor({0, 255, 0});
    node->runAction(ZTFlipX3D::actionWithDuration(0.1f));
    harness.step();
    EXPECT_GE(harness.pixelAt(100, 160).r, 248);  // t = 0: as it is
    EXPECT_GE(harness.pixelAt(380, 160).g, 248);
    // After five steps the 0.1 second flip has ended, and the two colours have swapped sides.
    harness.steps(5);
    EXPECT_GE(harness.pixelAt(100, 160).g, 248) << "mirrored";
    EXPECT_LE(harness.pixelAt(100, 160).r, 8);
    EXPECT_GE(harness.pixelAt(380, 160).r, 248);
    // Stopping the grid shows the node as it is again.
    node->runAction(ZTStopGrid::action());
    harness.step();
    EXPECT_GE(harness.pixelAt(100, 160).r, 248);
}

TEST(GridShakeTest, ALargeRangeSpreadsOverAllOfIt)
{
    // Twice this range is beyond 32 bits; the draws still cover -range .. range - 1.
    constexpr int32_t range = (1 << 30) + (1 << 29);
    platform::cSrand(1);
    bool upper = false;
    for (int n = 0; n < 32; ++n) {
        const int32_t shake = ztGridShake(range);
        EXPECT_GE(shake, -range);
        EXPECT_LT(shake, range);
        // A draw above -range / 3 shows the results are not confined to the bottom of the range.
        upper = upper || shake > -range / 3;
    }
    EXPECT_TRUE(upper);
    // Range 0 always gives 0.
    EXPECT_EQ(ztGridShake(0), 0);
}
