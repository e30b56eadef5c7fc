// The ribbon's strips, points and fading, and the motion streak that leaves one behind.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "MenuTestSupport.h"
#include "ZTMotionStreak.h"
#include "ZTRibbon.h"

namespace {

using menutest::MenuTest;
using spritetest::near;

// The name under which SetUp registers a 32 × 32 white picture before each test.
constexpr const char* kRibbonPicture = "ribbon_white.png";

class ZTRibbonTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        whitePicture(kRibbonPicture, 32, 32);
    }
    static ZTRibbonSegment* segment(ZTRibbon* ribbon, uint32_t i)
    {
        return static_cast<ZTRibbonSegment*>(ribbon->segments()->objectAtIndex(i));
    }
    // A ribbon 10 wide with a texture length of 32; most tests vary only the fade time and the
    // colour.
    static ZTRibbon* ribbon(float fade = 1, ztColor4B color = {255, 0, 0, 255})
    {
        return ZTRibbon::ribbonWithWidth(10, kRibbonPicture, 32, color, fade);
    }
};

TEST_F(ZTRibbonTest, StartsWithOneEmptyStripAndTheTexturesSize)
{
    ZTRibbon* r = ribbon();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->segments()->count(), 1u);
    EXPECT_EQ(segment(r, 0)->end, 0u);
    EXPECT_EQ(r->deletedSegments()->count(), 0u);
    // The content size is taken from the texture, not from the width or the length.
    EXPECT_EQ(r->contentSize(), CGSizeMake(32, 32));
    EXPECT_EQ(r->blendFunc(), (ztBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    // A picture that cannot be loaded makes the maker return null rather than a ribbon.
    EXPECT_EQ(ZTRibbon::ribbonWithWidth(10, "no_such_picture.png", 32, {}, 1), nullptr);
}

TEST_F(ZTRibbonTest, RibbonAndStreakAreMadeOnlyFromTheirSettings)
{
    // A plain node maker would give a ribbon without strips, or a streak without a ribbon.
    EXPECT_FALSE((std::is_same_v<decltype(ZTRibbon::node()), ZTRibbon*>));
    EXPECT_FALSE((std::is_same_v<decltype(ZTMotionStreak::node()), ZTMotionStreak*>));
}

TEST_F(ZTRibbonTest, TheSecondPointMakesTheFirstQuadAcrossTheDirectionOfTravel)
{
    ZTRibbon* r = ribbon();
    // A single point makes no quad, so the strip's end stays 0.
    r->addPointAt({100, 50}, 10);
    EXPECT_EQ(segment(r, 0)->end, 0u);
    r->addPointAt({116, 50}, 10);
    ZTRibbonSegment* s = segment(r, 0);
    ASSERT_EQ(s->end, 2u);
    // Travelling along x, the edges lie 5 above and below each point; v grows by the
    // distance over the texture length (16 / 32).
    const float expected[12] = {100, 55, 0, 100, 45, 0, 116, 55, 0, 116, 45, 0};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(s->verts[i], expected[i], 1e-4) << i;
    // Two texture coordinates per vertex: u runs 0 to 1 across the width, and v reaches 16 / 32 =
    // 0.5 at the second point.
    const float coords[8] = {0, 0, 1, 0, 0, 0.5f, 1, 0.5f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(s->coords[i], coords[i]) << i;
    EXPECT_EQ(s->description().find("<ZTRibbonSegment = "), 0u);
    EXPECT_NE(s->description().find("| end = 2, begin = 0>"), std::string::npos);
}

TEST_F(ZTRibbonTest, TheFiftyFirstPointOpensASecondStripThatContinuesTheFirst)
{
    ZTRibbon* r = ribbon();
    // Updates of 0.01 give each point its own creation time, so the copy of the time into the next
    // strip can be checked.
    for (int i = 0; i < 51; ++i) {
        r->update(0.01f);
        r->addPointAt({float(i) * 3, float(i % 7)}, 10);
    }
    ASSERT_EQ(r->segments()->count(), 2u);
    ZTRibbonSegment* first = segment(r, 0);
    ZTRibbonSegment* second = segment(r, 1);
    // A strip holds 50 points; the 51st opens a new strip.
    EXPECT_EQ(first->end, 50u);
    EXPECT_EQ(second->end, 2u);
    // The second strip begins with a copy of the first's last point, index 49, counting 6 vertex
    // floats and 4 coordinate floats per point, so the two strips join with no gap.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(second->verts[i], first->verts[49 * 6 + i]) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(second->coords[i], first->coords[49 * 4 + i]) << i;
    EXPECT_EQ(second->creationTime[0], first->creationTime[49]);
    // The new point is the 51st location.
    EXPECT_NEAR((second->verts[6] + second->verts[9]) / 2, 150, 1e-4);
}

TEST_F(ZTRibbonTest, PointsFadeByAgeAndLeaveTheStripOnceFaded)
{
    ZTRibbon* r = ribbon(1, {10, 20, 30, 255});
    r->update(0.25f);
    r->addPointAt({0, 0}, 10);
    r->update(0.25f);
    r->addPointAt({10, 0}, 10);  // points made at 0.25 and 0.5
    ZTRibbonSegment* s = segment(r, 0);

    struct Step {
        float advance;
        unsigned begin;
        GLubyte alpha0, alpha1;
    };
    // Alpha 255 - age / fade × 255, truncated; a point older than the fade time leaves.
    const Step steps[] = {{0.25f, 0, 127, 191}, {0.625f, 1, 0, 31}, {0.25f, 2, 0, 0}};
    for (const Step& step : steps) {
        r->update(step.advance);
        r->draw();
        SCOPED_TRACE(r->currentTime());
        EXPECT_EQ(s->begin, step.begin);
        // Four colour bytes per vertex and two vertices per point, so bytes 3 and 7 are the first
        // point's alphas and bytes 11 and 15 the second's.
        EXPECT_EQ(s->colors[3], step.alpha0);
        EXPECT_EQ(s->colors[7], step.alpha0);
        EXPECT_EQ(s->colors[11], step.alpha1);
        EXPECT_EQ(s->colors[15], step.alpha1);
    }
    // Fading changes only alpha; the red, green and blue of the ribbon's colour stay.
    EXPECT_EQ(s->colors[8], 10);
    EXPECT_EQ(s->colors[9], 20);
    EXPECT_EQ(s->colors[10], 30);
    // A strip whose points have all expired is not marked finished while it is the last strip.
    EXPECT_FALSE(s->finished);
}

TEST_F(ZTRibbonTest, AFadeTimeOfZeroExpiresEveryPointOfAnUpdatedRibbon)
{
    ZTRibbon* r = ribbon(0);
    r->update(0.5f);
    r->addPointAt({0, 0}, 10);
    r->addPointAt({10, 0}, 10);
    r->draw();
    // With a fade of 0, every point's age of 0 already counts as expired once the clock has been
    // advanced.
    EXPECT_EQ(segment(r, 0)->begin, 2u);
}

TEST_F(ZTRibbonTest, FadedStripsAreReusedOnceTheyAreNoLongerLast)
{
    ZTRibbon* r = ribbon(1);
    // No update runs, so all 51 points share creation time 0, and the second strip holds the
    // copied point plus the 51st.
    for (int i = 0; i < 51; ++i) r->addPointAt({float(i), 0}, 4);
    ZTRibbonSegment* old = segment(r, 0);
    r->update(5);
    r->draw();  // every point of both strips expires
    r->draw();  // the full one is marked finished
    EXPECT_TRUE(old->finished);
    // The next point moves the finished strip from the live list to the deleted list.
    r->addPointAt({60, 0}, 4);
    EXPECT_EQ(r->segments()->count(), 1u);
    ASSERT_EQ(r->deletedSegments()->count(), 1u);
    EXPECT_EQ(r->deletedSegments()->objectAtIndex(0), old);

    for (int i = 0; i < 47; ++i) r->addPointAt({61 + float(i), 0}, 4);
    // The remaining strip holds 2 points, then 1 more for x = 60, then 47 more, which makes 50 and
    // fills it.
    EXPECT_EQ(segment(r, 0)->end, 50u);
    r->addPointAt({200, 0}, 4);
    ASSERT_EQ(r->segments()->count(), 2u);
    // The full strip is followed by the strip taken back from the deleted list, emptied and
    // unfinished, rather than by a new one.
    EXPECT_EQ(segment(r, 1), old);
    EXPECT_FALSE(old->finished);
    EXPECT_EQ(old->begin, 0u);
    EXPECT_EQ(old->end, 2u);
    EXPECT_EQ(r->deletedSegments()->count(), 0u);
}

TEST_F(ZTRibbonTest, ANeverUpdatedRibbonDrawsInItsFlatColour)
{
    ZTRibbon* r = ribbon(1, {255, 0, 0, 255});
    r->setColor({255, 0, 0, 255});
    // Points from x = 40 to x = 440 at y = 160 and width 20 cover y 150 to 170, which places the
    // red and black samples inside and outside the band.
    for (float x = 40; x <= 440; x += 40) r->addPointAt({x, 160}, 20);
    stage({r});
    EXPECT_TRUE(near(harness.pixelAt(240, 160), spritetest::kRed));
    EXPECT_TRUE(near(harness.pixelAt(100, 165), spritetest::kRed));
    EXPECT_TRUE(near(harness.pixelAt(240, 180), spritetest::kBlack));
    EXPECT_TRUE(near(harness.pixelAt(20, 160), spritetest::kBlack));
}

TEST_F(ZTRibbonTest, BlendsByItsColoursAlphaAndRestoresTheDefaultBlend)
{
    // Half-transparent green over black: source alpha blending gives half green, where the
    // default blend would give full green.
    ZTRibbon* r = ribbon(1, {0, 255, 0, 128});
    for (float x = 40; x <= 440; x += 40) r->addPointAt({x, 160}, 20);
    stage({r});
    EXPECT_TRUE(near(harness.pixelAt(240, 160), ztColor4B{0, 128, 0, 255}));
    r->draw();
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    // After drawing, the blend reads back as ONE with ONE_MINUS_SRC_ALPHA, not the ribbon's own
    // source-alpha function.
    EXPECT_EQ(source, GL_ONE);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(ZTRibbonTest, RotatePointTurnsCounterClockwise)
{
    // About π / 2 radians, a quarter turn.
    const CGPoint p = ZTRibbon::rotatePoint({2, 0}, 1.5707964f);
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
}

TEST_F(ZTRibbonTest, StreakAddsAPointOnlyPastItsMinimumLength)
{
    ZTMotionStreak* streak = ZTMotionStreak::streakWithFade(1, 5, kRibbonPicture, 8, 32, {255, 255, 255, 255});
    ASSERT_NE(streak, nullptr);
    ZTRibbon* r = streak->ribbon();
    ASSERT_EQ(r->parent(), streak);
    EXPECT_EQ(streak->texture(), r->texture());
    streak->setPosition({100, 100});
    // This first update puts the streak's starting point into the ribbon; a single point shows no
    // quad yet.
    streak->update(0.1f);  // the first point
    EXPECT_EQ(segment(r, 0)->end, 0u);

    struct Step {
        float x;
        unsigned end;
    };
    // Two points a frame: a point every third frame, when 6 points from the last.
    const Step steps[] = {{102, 0}, {104, 0}, {106, 2}, {108, 2}, {110, 2}, {112, 3}};
    for (const Step& step : steps) {
        streak->setPosition({step.x, 100});
        streak->update(0.1f);
        EXPECT_EQ(segment(r, 0)->end, step.end) << step.x;
    }
    // The ribbon is placed at minus the streak's position, so points recorded where the streak has
    // been stay fixed on screen as it moves.
    EXPECT_EQ(r->position(), CGPointMake(-112, -100));
    // Seven updates of 0.1.
    EXPECT_NEAR(r->currentTime(), 0.7f, 1e-5);
}

TEST_F(ZTRibbonTest, AMovingStreakLeavesAVisibleTrail)
{
    ZTMotionStreak* streak = ZTMotionStreak::streakWithFade(2, 3, kRibbonPicture, 16, 32, {0, 255, 0, 255});
    ASSERT_NE(streak, nullptr);
    streak->setPosition({100, 160});
    stage({streak});
    // Steps of 10 from 110 to 380, one frame each, so the trail passes x = 240.
    for (float x = 110; x <= 380; x += 10) {
        streak->setPosition({x, 160});
        harness.step();
    }
    const ztColor4B trail = harness.pixelAt(240, 160);
    EXPECT_GT(trail.g, 100) << int(trail.g);
    EXPECT_LT(trail.r, 30);
    EXPECT_LT(trail.b, 30);
    // 40 above the path lies outside a trail 16 wide, and x = 430 lies beyond where the streak
    // went.
    EXPECT_TRUE(near(harness.pixelAt(240, 200), spritetest::kBlack));
    EXPECT_TRUE(near(harness.pixelAt(430, 160), spritetest::kBlack));
}

}  // namespace
