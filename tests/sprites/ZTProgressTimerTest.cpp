// The progress timer: its vertex list for each kind and percentage, the clamp, its colour, and
// what it shows on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "ZTProgressTimer.h"
#include "ZTScene.h"

using namespace spritetest;

namespace {

// One expected vertex. v grows downward: the top of the picture, y 32, has v 0.
struct TimerVertex {
    float x, y;  // node space
    float u, v;  // texture space
};

// timer() caches one white square per side under a key holding the side, then sets the kind. The
// percentage stays 0, so no vertices exist yet.
class ZTProgressTimerTest : public SpriteTest {
protected:
    // A 32 × 32 white picture fills its texture (maxS = maxT = 1).
    ZTProgressTimer* timer(ZTProgressTimerType type, uint32_t side = 32)
    {
        ZTProgressTimer* made =
            ZTProgressTimer::progressWithTexture(whitePicture("timer-white-" + std::to_string(side), side, side));
        made->setType(type);
        return made;
    }

    static void expectVertices(const ZTProgressTimer* timer, const std::vector<TimerVertex>& expected)
    {
        // Checks the count with ASSERT first, so the loop never reads past vertexData.
        ASSERT_EQ(timer->vertexDataCount(), int32_t(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const ztV2F_C4F_T2F& actual = timer->vertexData()[i];
            // Positions are compared to 1e-4 and texture coordinates to 1e-6.
            EXPECT_NEAR(actual.vertices.x, expected[i].x, 1e-4) << "vertex " << i;
            EXPECT_NEAR(actual.vertices.y, expected[i].y, 1e-4) << "vertex " << i;
            EXPECT_NEAR(actual.texCoords.u, expected[i].u, 1e-6) << "vertex " << i;
            EXPECT_NEAR(actual.texCoords.v, expected[i].v, 1e-6) << "vertex " << i;
        }
    }
};

TEST_F(ZTProgressTimerTest, StartsRadialAnticlockwiseAtZeroWithNoVertices)
{
    // A 24 × 16 picture, so the content size can be seen to follow the picture rather than a
    // square.
    ZTProgressTimer* t = ZTProgressTimer::progressWithTexture(whitePicture("timer-24", 24, 16));
    EXPECT_EQ(t->type(), kZTProgressTimerTypeRadialAnticlockwise);
    EXPECT_EQ(t->percentage(), 0);
    EXPECT_EQ(t->vertexDataCount(), 0);
    // No vertex buffer exists until a percentage change builds one.
    EXPECT_EQ(t->vertexData(), nullptr);
    EXPECT_EQ(t->anchorPoint().x, 0.5f);
    EXPECT_EQ(t->anchorPoint().y, 0.5f);
    EXPECT_EQ(t->contentSize().width, 24);
    EXPECT_EQ(t->contentSize().height, 16);
    EXPECT_EQ(t->sprite()->texture(), ZTTextureCache::sharedTextureCache()->textureForKey("timer-24"));
}

TEST_F(ZTProgressTimerTest, MissingFileIsRefused)
{
    EXPECT_EQ(ZTProgressTimer::progressWithFile("no-such-picture.png"), nullptr);
}

TEST_F(ZTProgressTimerTest, ClockwiseQuarterFansFromTheTopToThreeOClock)
{
    // At 25 % the clockwise sweep runs from 12 to 3 o'clock and passes the top-right corner. The
    // fan is the centre, the start, that corner and the end.
    ZTProgressTimer* t = timer(kZTProgressTimerTypeRadialClockwise);
    t->setPercentage(25);
    // Centre, top middle, top-right corner, middle of the right edge.
    expectVertices(t, {{16, 16, 0.5f, 0.5f}, {16, 32, 0.5f, 0}, {32, 32, 1, 0}, {32, 16, 1, 0.5f}});
}

TEST_F(ZTProgressTimerTest, AnticlockwiseQuarterFansFromTheTopToNineOClock)
{
    ZTProgressTimer* t = timer(kZTProgressTimerTypeRadialAnticlockwise);
    t->setPercentage(25);
    expectVertices(t, {{16, 16, 0.5f, 0.5f}, {16, 32, 0.5f, 0}, {0, 32, 0, 0}, {0, 16, 0, 0.5f}});
}

TEST_F(ZTProgressTimerTest, FullCirclePassesAllFourCornersBackToTheTop)
{
    ZTProgressTimer* t = timer(kZTProgressTimerTypeRadialClockwise);
    t->setPercentage(100);
    // A full turn gives the centre, the top middle, all four corners clockwise and the top middle
    // again: 2 + 4 + 1 = 7.
    expectVertices(t, {{16, 16, 0.5f, 0.5f},
                       {16, 32, 0.5f, 0},
                       {32, 32, 1, 0},
                       {32, 0, 1, 1},
                       {0, 0, 0, 1},
                       {0, 32, 0, 0},
                       {16, 32, 0.5f, 0}});
}

TEST_F(ZTProgressTimerTest, RadialCornerCountFollowsThePercentage)
{
    // Corners lie at 12.5, 37.5, 62.5 and 87.5 % of the turn, 45° steps from 12 o'clock. The count
    // is 3 plus the corners passed: 12 % passes none, 13 % one, 63 % three, and 95 % and 100 %
    // four.
    const struct {
        float percentage;
        int32_t count;
    } cases[] = {{5, 3},  {12, 3}, {13, 4}, {20, 4}, {25, 4},  {50, 5},
                 {62, 5}, {63, 6}, {80, 6}, {95, 7}, {100, 7}, {0, 3}};
    // One timer runs through every case in order, so the last case also checks that the count
    // falls back to 3 after 100.
    ZTProgressTimer* t = timer(kZTProgressTimerTypeRadialClockwise);
    for (const auto& c : cases) {
        t->setPercentage(c.percentage);
        EXPECT_EQ(t->vertexDataCount(), c.count) << c.percentage << " %";
    }
    // Back at 0 the sweep closes on the top: nothing is covered.
    EXPECT_FLOAT_EQ(t->vertexData()[2].vertices.x, 16);
    EXPECT_FLOAT_EQ(t->vertexData()[2].vertices.y, 32);
}

TEST_F(ZTProgressTimerTest, WithinOneCornerCountOnlyTheEndOfTheSweepMoves)
{
    ZTProgressTimer* t = timer(kZTProgressTimerTypeRadialClockwise);
    t->setPercentage(20);
    // Both 20 and 30 % pass one corner, and the test expects the same buffer pointer afterwards.
    const ztV2F_C4F_T2F* before = t->vertexData();
    t->setPercentage(30);
    EXPECT_EQ(t->vertexData(), before);
    // 30 % of a turn from 12 o'clock meets the right edge below its middle.
    const float below = 16 * std::tan(0.1f * 3.1415927f);
    expectVertices(t, {{16, 16, 0.5f, 0.5f}, {16, 32, 0.5f, 0}, {32, 32, 1, 0},
                       {32, 16 - below, 1, 0.5f + below / 32}});
}

TEST_F(ZTProgressTimerTest, PaddedPictureScalesTextureCoordinatesNotPositions)
{
    // 24 × 24 in a 32 × 32 texture: maxS = maxT = 0.75.
    ZTProgressTimer* t = timer(kZTProgressTimerTypeRadialClockwise, 24);
    // Texture coordinates are positions scaled by 0.75 / 24, so the centre (12, 12) maps to 0.375.
    t->setPercentage(25);
    expectVertices(t, {{12, 12, 0.375f, 0.375f}, {12, 24, 0.375f, 0}, {24, 24, 0.75f, 0}, {24, 12, 0.75f, 0.375f}});
}

TEST_F(ZTProgressTimerTest, PercentageIsClampedAndAnUnchangedValueDoesNothing)
{
    ZTProgressTimer* t = timer(kZTProgressTimerTypeRadialClockwise);
    // 150 clamps to 100, a full circle of 7 vertices.
    t->setPercentage(150);
    EXPECT_EQ(t->percentage(), 100);
    EXPECT_EQ(t->vertexDataCount(), 7);
    t->setPercentage(-5);
    EXPECT_EQ(t->percentage(), 0);
    // A new type drops the vertices; setting the stored value again does not rebuild them.
    t->setType(kZTProgressTimerTypeRadialAnticlockwise);
    EXPECT_EQ(t->vertexDataCount(), 0);
    t->setPercentage(0);
    EXPECT_EQ(t->vertexDataCount(), 0);
    t->setPercentage(25);
    EXPECT_EQ(t->vertexDataCount(), 4);
}

TEST_F(ZTProgressTimerTest, NewSpriteDropsTheVerticesUntilTheNextChange)
{
    ZTProgressTimer* t = timer(kZTProgressTimerTypeHorizontalBarLR);
    t->setPercentage(50);
    // A 64 × 64 sprite: the bar at 40 % then spans 0.4 × 64 = 25.6 across the full height.
    ZTSprite* other = ZTSprite::spriteWithTexture(whitePicture("timer-other", 64, 64));
    t->setSprite(other);
    EXPECT_EQ(t->sprite(), other);
    EXPECT_EQ(t->vertexDataCount(), 0);
    t->setPercentage(40);
    expectVertices(t, {{0, 64, 0, 0}, {0, 0, 0, 1}, {25.6f, 64, 0.4f, 0}, {25.6f, 0, 0.4f, 1}});
}

struct BarCase {
    const char* name;
    ZTProgressTimerType type;
    std::vector<TimerVertex> expected;  // at 25 %
};

// Lets gtest print a case by its name.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

// Runs StripGrowsFromItsEdge once for each bar kind listed below.
class ZTProgressTimerBarTest : public ZTProgressTimerTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ZTProgressTimerBarTest, StripGrowsFromItsEdge)
{
    ZTProgressTimer* t = timer(GetParam().type);
    t->setPercentage(25);
    expectVertices(t, GetParam().expected);
}

// At 25 %, left-to-right spans x 0–8, right-to-left x 24–32, bottom-to-top y 0–8 (v 0.75–1) and
// top-to-bottom y 24–32 (v 0–0.25). Vertex order differs by kind and is checked too. The lambda
// names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ZTProgressTimerBarTest,
    ::testing::Values(
        BarCase{"LeftToRight", kZTProgressTimerTypeHorizontalBarLR,
                {{0, 32, 0, 0}, {0, 0, 0, 1}, {8, 32, 0.25f, 0}, {8, 0, 0.25f, 1}}},
        BarCase{"RightToLeft", kZTProgressTimerTypeHorizontalBarRL,
                {{24, 0, 0.75f, 1}, {24, 32, 0.75f, 0}, {32, 0, 1, 1}, {32, 32, 1, 0}}},
        BarCase{"BottomToTop", kZTProgressTimerTypeVerticalBarBT,
                {{0, 8, 0, 0.75f}, {0, 0, 0, 1}, {32, 8, 1, 0.75f}, {32, 0, 1, 1}}},
        BarCase{"TopToBottom", kZTProgressTimerTypeVerticalBarTB,
                {{0, 32, 0, 0}, {0, 24, 0, 0.25f}, {32, 32, 1, 0}, {32, 24, 1, 0.25f}}}),
    [](const ::testing::TestParamInfo<BarCase>& param) { return std::string(param.param.name); });

TEST_F(ZTProgressTimerTest, FlippedSpriteMirrorsThePictureButNotTheBar)
{
    ZTProgressTimer* t = timer(kZTProgressTimerTypeHorizontalBarLR);
    // Flipping turns u into 1 − u, so 25 % runs from u 1 to 0.75, while x still grows from 0 to 8.
    t->sprite()->setFlipX(true);
    t->setPercentage(25);
    expectVertices(t, {{0, 32, 1, 0}, {0, 0, 1, 1}, {8, 32, 0.75f, 0}, {8, 0, 0.75f, 1}});
    t->setPercentage(50);
    expectVertices(t, {{0, 32, 1, 0}, {0, 0, 1, 1}, {16, 32, 0.5f, 0}, {16, 0, 0.5f, 1}});
}

TEST_F(ZTProgressTimerTest, ColourComesFromTheSpritePremultipliedWhenTheTextureIs)
{
    ZTProgressTimer* t = timer(kZTProgressTimerTypeRadialClockwise);
    // Premultiplied white at opacity 128 makes every channel, alpha included, 128 / 255.
    ASSERT_TRUE(t->sprite()->texture()->hasPremultipliedAlpha());
    t->sprite()->setOpacity(128);
    t->setPercentage(25);
    const float o = 128 / 255.0f;
    for (int32_t i = 0; i < t->vertexDataCount(); ++i) {
        const ztColor4F& c = t->vertexData()[i].colors;
        EXPECT_NEAR(c.r, o, 1e-6);
        EXPECT_NEAR(c.g, o, 1e-6);
        EXPECT_NEAR(c.b, o, 1e-6);
        EXPECT_NEAR(c.a, o, 1e-6);
    }

    // An opaque picture has no premultiplied alpha: the colour stays, the alpha follows.
    ZTProgressTimer* opaque = ZTProgressTimer::progressWithTexture(quadrantPicture("timer-opaque"));
    ASSERT_FALSE(opaque->sprite()->texture()->hasPremultipliedAlpha());
    // 51 / 255 = 0.2, so the colour becomes (1, 0, 0.2) and only alpha carries the opacity.
    opaque->sprite()->setColor(ztColor3B{255, 0, 51});
    opaque->sprite()->setOpacity(128);
    opaque->setPercentage(10);
    const ztColor4F& c = opaque->vertexData()[0].colors;
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, o);
}

TEST_F(ZTProgressTimerTest, BoundaryCornersRunFromTwelveOClockInTheSweepsDirection)
{
    // Probe only makes the protected boundaryTexCoord callable, through a using-declaration.
    struct Probe : ZTProgressTimer {
        using ZTProgressTimer::boundaryTexCoord;
    };
    // Built with ztCreate over initWithTexture. It reuses the key that timer() gives its 32-pixel
    // picture.
    Probe* t = ztCreate<Probe>(&Probe::initWithTexture, whitePicture("timer-white-32", 32, 32));
    t->setType(kZTProgressTimerTypeRadialClockwise);
    auto corner = [t](int32_t i) { return t->boundaryTexCoord(i); };
    // Texture-space corners (v down) from 12 o'clock: clockwise they are top-right, bottom-right,
    // bottom-left and top-left; anticlockwise they are the mirror image.
    const CGPoint clockwise[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(corner(i) == clockwise[i]) << i;
    t->setType(kZTProgressTimerTypeRadialAnticlockwise);
    const CGPoint anticlockwise[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(corner(i) == anticlockwise[i]) << i;
    // Indexes outside 0–3, and any bar kind, give the zero point.
    EXPECT_TRUE(corner(4) == CGPointZero);
    EXPECT_TRUE(corner(-1) == CGPointZero);
    t->setType(kZTProgressTimerTypeVerticalBarBT);
    EXPECT_TRUE(corner(2) == CGPointZero);
}

// ---- on screen ----

struct ShownCase {
    const char* name;
    ZTProgressTimerType type;
    float percentage;
    // Whether the probe point 8 pixels into each quadrant should show white.
    bool topLeft, topRight, bottomLeft, bottomRight;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ZTProgressTimerDrawTest : public ZTProgressTimerTest, public ::testing::WithParamInterface<ShownCase> {};

// The 0.5 anchor centres the timer on (100, 100), so a 32-pixel picture covers 84–116 each way.
// Probes at ±8 land in each quadrant, and probes at ±20 land beyond the picture.
TEST_P(ZTProgressTimerDrawTest, ShowsTheCoveredPartOfThePicture)
{
    const ShownCase& c = GetParam();
    ZTScene* scene = ZTScene::node();
    ZTProgressTimer* t = timer(c.type);
    t->setPosition({100, 100});
    t->setPercentage(c.percentage);
    scene->addChild(t);
    harness.run(scene);

    auto expectAt = [&](float dx, float dy, bool covered, const char* where) {
        EXPECT_TRUE(near(harness.pixelAt(100 + dx, 100 + dy), covered ? kWhite : kBlack)) << where;
    };
    expectAt(-8, 8, c.topLeft, "top-left");
    expectAt(8, 8, c.topRight, "top-right");
    expectAt(-8, -8, c.bottomLeft, "bottom-left");
    expectAt(8, -8, c.bottomRight, "bottom-right");
    // Never beyond the picture.
    expectAt(-20, 0, false, "left of the picture");
    expectAt(20, 0, false, "right of the picture");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZTProgressTimerDrawTest,
    ::testing::Values(
        ShownCase{"ClockwiseQuarter", kZTProgressTimerTypeRadialClockwise, 25, false, true, false, false},
        ShownCase{"AnticlockwiseQuarter", kZTProgressTimerTypeRadialAnticlockwise, 25, true, false, false, false},
        ShownCase{"ClockwiseThreeQuarters", kZTProgressTimerTypeRadialClockwise, 75, false, true, true, true},
        ShownCase{"FullCircle", kZTProgressTimerTypeRadialAnticlockwise, 100, true, true, true, true},
        ShownCase{"BarLeftToRightHalf", kZTProgressTimerTypeHorizontalBarLR, 50, true, false, true, false},
        ShownCase{"BarRightToLeftHalf", kZTProgressTimerTypeHorizontalBarRL, 50, false, true, false, true},
        ShownCase{"BarBottomToTopHalf", kZTProgressTimerTypeVerticalBarBT, 50, false, false, true, true},
        ShownCase{"BarTopToBottomHalf", kZTProgressTimerTypeVerticalBarTB, 50, true, true, false, false}),
    [](const ::testing::TestParamInfo<ShownCase>& param) { return std::string(param.param.name); });

TEST_F(ZTProgressTimerTest, NewTimerAtZeroShowsNothingAndNonDefaultBlendIsRestored)
{
    ZTScene* scene = ZTScene::node();
    // Never given a percentage, this timer has no vertices and draws nothing, so (108, 108) stays
    // black.
    ZTProgressTimer* empty = timer(kZTProgressTimerTypeRadialClockwise);
    empty->setPosition({100, 100});
    scene->addChild(empty);
    // Additive over black: the same white, with the blend put back for the next node.
    ZTProgressTimer* added = timer(kZTProgressTimerTypeHorizontalBarLR);
    // An additive blend over black still gives white. The blend read back afterwards must be
    // GL_ONE, GL_ONE_MINUS_SRC_ALPHA.
    added->sprite()->setBlendFunc(ztBlendFunc{GL_SRC_ALPHA, GL_ONE});
    added->setPosition({200, 100});
    added->setPercentage(100);
    scene->addChild(added);
    harness.run(scene);

    EXPECT_TRUE(near(harness.pixelAt(108, 108), kBlack));
    // (200, 100) is the centre of the full bar.
    EXPECT_TRUE(near(harness.pixelAt(200, 100), kWhite));
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace
