// The texture tests' drawing fixture: the shared headless context at 128 x 128 pixels, with the
// configuration read from it, textured drawing without blending or vertex colours, and the
// read-back helpers the texture tests use.
#pragma once

#include "ZTConfiguration.h"
#include "support/GLTest.h"

class TextureTestGL : public HeadlessGLTest<128, 128> {
public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 128;

    static void SetUpTestSuite()
    {
        HeadlessGLTest::SetUpTestSuite();
        // The configuration reads the GL once a context exists, as the view makes it.
        ZTConfiguration::sharedConfiguration();
    }

protected:
    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_BLEND);
        glDisableClientState(GL_COLOR_ARRAY);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        clear(0, 0, 0, 1);
    }

    static void clear(float r, float g, float b, float a)
    {
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The pixel at (x, y), origin bottom-left.
    static ztColor4B pixelAt(int x, int y) { return gl->readPixel(x, y); }
};
