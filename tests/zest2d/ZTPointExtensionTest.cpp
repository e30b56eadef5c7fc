/*
 * Checks the point helpers against hand-worked values: length and angle, component arithmetic and
 * interpolation, an inclusive per-axis fuzzy compare, rotation about a pivot, line-intersection
 * parameters and the affine-to-GL matrix layout. Results from square roots or trigonometry go
 * through expectPointNear or EXPECT_FLOAT_EQ, while sums and products of small exact values use
 * EXPECT_EQ. Table-driven tests print the failing case's inputs with each failure.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "ZTPointExtension.h"
#include "Support/ZTTransformUtils.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Compares each axis with an absolute tolerance, since rotated and normalized points pick up
// rounding.
void expectPointNear(CGPoint actual, CGPoint expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(ZTPointExtensionTest, LengthDistanceNormalizeAngle)
{
    // The 3-4-5 right triangle.
    EXPECT_FLOAT_EQ(ztpLength(ztp(3, 4)), 5);
    // The offset from (1, 1) to (4, 5) is (3, 4), so the distance is 5 again.
    EXPECT_FLOAT_EQ(ztpDistance(ztp(1, 1), ztp(4, 5)), 5);
    expectPointNear(ztpNormalize(ztp(0, -7)), ztp(0, -1));
    // (3, 4) divided by its length 5 gives (0.6, 0.8).
    expectPointNear(ztpNormalize(ztp(3, 4)), ztp(0.6, 0.8));
    EXPECT_FLOAT_EQ(ztpToAngle(ztp(0, 2)), kPi / 2);
    EXPECT_FLOAT_EQ(ztpToAngle(ztp(-1, 0)), kPi);
    // Angles are measured from the positive x axis, so (1, -1) below it gives -π/4 and (-1, 0)
    // gives π.
    EXPECT_FLOAT_EQ(ztpToAngle(ztp(1, -1)), -kPi / 4);
}

TEST(ZTPointExtensionTest, SmallArithmetic)
{
    EXPECT_EQ(ztpAdd(ztp(1, 2), ztp(3, -5)), ztp(4, -3));
    EXPECT_EQ(ztpSub(ztp(1, 2), ztp(3, -5)), ztp(-2, 7));
    EXPECT_EQ(ztpMult(ztp(1, -2), 3), ztp(3, -6));
    EXPECT_EQ(ztpNeg(ztp(1, -2)), ztp(-1, 2));
    // 1·3 + 2·4 = 11.
    EXPECT_FLOAT_EQ(ztpDot(ztp(1, 2), ztp(3, 4)), 11);
    EXPECT_EQ(ztpCompMult(ztp(2, 3), ztp(4, -5)), ztp(8, -15));
    EXPECT_EQ(ztpMidpoint(ztp(0, 0), ztp(3, -5)), ztp(1.5, -2.5));
    // t = 0.25 moves a quarter of the way: x = 0 + 0.25·10 = 2.5, y = 10 + 0.25·10 = 12.5.
    EXPECT_EQ(ztpLerp(ztp(0, 10), ztp(10, 20), 0.25f), ztp(2.5, 12.5));
    EXPECT_EQ(ztpLerp(ztp(0, 10), ztp(10, 20), 0), ztp(0, 10));
    EXPECT_EQ(ztpLerp(ztp(0, 10), ztp(10, 20), 1), ztp(10, 20));
}

TEST(ZTPointExtensionTest, FuzzyEqualBoundsAreInclusive)
{
    struct Case {
        CGPoint a, b;
        float variance;
        bool equal;
    };
    // The first two rows sit exactly at the variance on both axes and still count as equal; the
    // next two pass it on one axis by 0.01 and do not.
    const Case cases[] = {
        {ztp(1, 1), ztp(1.5, 0.5), 0.5f, true},
        {ztp(1, 1), ztp(0.5, 1.5), 0.5f, true},
        {ztp(1, 1), ztp(1.5, 0.49), 0.5f, false},
        {ztp(1, 1), ztp(1.51, 1), 0.5f, false},
        {ztp(1, 1), ztp(1, 1), 0, true},
        {ztp(0, 0), ztp(FLT_EPSILON, -FLT_EPSILON), FLT_EPSILON, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ztpFuzzyEqual(c.a, c.b, c.variance), c.equal)
            << "(" << c.a.x << "," << c.a.y << ") vs (" << c.b.x << "," << c.b.y << ") within " << c.variance;
}

TEST(ZTPointExtensionTest, RotateByAngleTurnsCounterClockwiseAboutThePivot)
{
    expectPointNear(ztpRotateByAngle(ztp(1, 0), ztp(0, 0), kPi / 2), ztp(0, 1));
    // Relative to the pivot (2, 2) the point is (1, 0); a quarter turn makes it (0, 1), which is
    // (2, 3) back in place.
    expectPointNear(ztpRotateByAngle(ztp(3, 2), ztp(2, 2), kPi / 2), ztp(2, 3));
    expectPointNear(ztpRotateByAngle(ztp(3, 2), ztp(2, 2), -kPi / 2), ztp(2, 1));
    expectPointNear(ztpRotateByAngle(ztp(3, 2), ztp(2, 2), kPi), ztp(1, 2));
}

TEST(ZTPointExtensionTest, LineIntersectFindsBothParameters)
{
    float s = -1, t = -1;
    // s is the parameter along p1→p2 and t along p3→p4; the crossing (1, 0) is halfway along both.
    EXPECT_TRUE(ztpLineIntersect(ztp(0, 0), ztp(2, 0), ztp(1, -1), ztp(1, 1), &s, &t));
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);

    // Crossings outside the segments give parameters outside [0, 1].
    EXPECT_TRUE(ztpLineIntersect(ztp(0, 0), ztp(1, 0), ztp(3, 1), ztp(3, 2), &s, &t));
    // The lines meet at (3, 0): three lengths along p1→p2, and one unit before p3 in the direction
    // of p4, so t = -1.
    EXPECT_FLOAT_EQ(s, 3);
    EXPECT_FLOAT_EQ(t, -1);
}

TEST(ZTPointExtensionTest, LineIntersectRefusesDegenerateAndParallelLines)
{
    struct Case {
        const char* name;
        CGPoint p1, p2, p3, p4;
    };
    const Case cases[] = {
        {"parallel", ztp(0, 0), ztp(2, 0), ztp(0, 1), ztp(2, 1)},
        {"coincident", ztp(0, 0), ztp(2, 0), ztp(1, 0), ztp(3, 0)},
        {"p3 = p4", ztp(0, 0), ztp(2, 0), ztp(1, 1), ztp(1, 1)},
        {"p1 = p2", ztp(1, 1), ztp(1, 1), ztp(0, 0), ztp(2, 2)},
    };
    for (const Case& c : cases) {
        // Sentinels show that a refused intersection leaves s and t unwritten.
        float s = 42, t = 43;
        EXPECT_FALSE(ztpLineIntersect(c.p1, c.p2, c.p3, c.p4, &s, &t)) << c.name;
        EXPECT_EQ(s, 42) << c.name;
        EXPECT_EQ(t, 43) << c.name;
    }
}

TEST(ZTTransformUtilsTest, AffineToGLPlacesTheSixValuesColumnMajor)
{
    GLfloat m[16];
    // Prefilling with 7 shows that all 16 entries are written.
    std::fill(std::begin(m), std::end(m), 7.0f);
    CGAffineToGL(CGAffineTransformIdentity, m);
    // Entries 0, 5, 10 and 15 are the diagonal of the 4×4 matrix.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1 : 0) << "entry " << i;

    CGAffineToGL(CGAffineTransformMake(1, 2, 3, 4, 5, 6), m);
    // a, b fill column 0, c, d column 1 and tx, ty column 3; the z column and the last row stay as
    // in the identity.
    const GLfloat expected[16] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], expected[i]) << "entry " << i;
}

}  // namespace
