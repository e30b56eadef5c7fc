/*
 * Checks that ztDrawLine and ztDrawPoint draw with the caller's current colour, line width and
 * blend function. Each test draws into the GLTest surface and reads pixels back. It also checks
 * that texturing, the vertex, colour and texture-coordinate arrays and blending are enabled again
 * afterwards, with no GL error.
 */
#include <gtest/gtest.h>

#include "ZTDrawingPrimitives.h"
#include "support/GLTest.h"

namespace {

class ZTDrawingPrimitivesTest : public GLTest {
protected:
    // The engine's default drawing state is back on.
    static void expectDefaultStateRestored()
    {
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        GLboolean blend = GL_FALSE;
        glGetBooleanv(GL_BLEND, &blend);
        EXPECT_TRUE(blend);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
};

TEST_F(ZTDrawingPrimitivesTest, LineTakesTheCurrentColourAndWidth)
{
    glColor4f(1, 0, 0, 1);
    // A y of 10.5 runs the one-pixel line through the centre of pixel row 10, so rows 9 and 11
    // must stay clear.
    ztDrawLine(ztp(0, 10.5), ztp(64, 10.5));
    expectDefaultStateRestored();
    EXPECT_EQ(gl->readPixel(0, 10), (ztColor4B{255, 0, 0, 255}));
    EXPECT_EQ(gl->readPixel(32, 10), (ztColor4B{255, 0, 0, 255}));
    EXPECT_EQ(gl->readPixel(32, 11), (ztColor4B{0, 0, 0, 0}));
    EXPECT_EQ(gl->readPixel(32, 9), (ztColor4B{0, 0, 0, 0}));

    glColor4f(0, 1, 0, 1);
    glLineWidth(5);
    // With width 5 centred on x 40.5, the line covers columns 38 to 42; hence the loop below and
    // the clear column 44.
    ztDrawLine(ztp(40.5, 0), ztp(40.5, 64));
    expectDefaultStateRestored();
    for (int x = 38; x <= 42; ++x) EXPECT_EQ(gl->readPixel(x, 32), (ztColor4B{0, 255, 0, 255})) << x;
    EXPECT_EQ(gl->readPixel(44, 32), (ztColor4B{0, 0, 0, 0}));
    // Drawn over the red line where they cross.
    EXPECT_EQ(gl->readPixel(40, 10), (ztColor4B{0, 255, 0, 255}));
}

TEST_F(ZTDrawingPrimitivesTest, LineUsesTheCurrentBlendFunction)
{
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Premultiplied half-transparent red over blue.
    glColor4f(0.5f, 0, 0, 0.5f);
    ztDrawLine(ztp(0, 20.5), ztp(64, 20.5));
    const ztColor4B pixel = gl->readPixel(32, 20);
    // Red 0.5 at alpha 0.5 over opaque blue gives about 128 in both channels: r = 0.5×255 + 0 and
    // b = 0 + 255×(1 − 0.5), which is how a premultiplied blend adds them.
    EXPECT_NEAR(pixel.r, 128, 2);
    EXPECT_NEAR(pixel.b, 128, 2);
    expectDefaultStateRestored();
}

TEST_F(ZTDrawingPrimitivesTest, PointTakesTheCurrentColour)
{
    glColor4f(1, 1, 0, 1);
    // The point is centred in pixel (5, 6), so only that pixel is lit and its neighbour (6, 6)
    // stays clear.
    ztDrawPoint(ztp(5.5, 6.5));
    expectDefaultStateRestored();
    EXPECT_EQ(gl->readPixel(5, 6), (ztColor4B{255, 255, 0, 255}));
    EXPECT_EQ(gl->readPixel(6, 6), (ztColor4B{0, 0, 0, 0}));
}

}  // namespace
