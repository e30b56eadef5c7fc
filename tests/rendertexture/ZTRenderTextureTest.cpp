/*
 * Tests the off-screen render target: a framebuffer bound to a square power-of-two texture, with a
 * child sprite flipped by scaleY -1 to show it. Drawing must sit between begin, which binds the
 * target's framebuffer and viewport, and end, which restores the framebuffer bound at begin and
 * the director's viewport. clear, getUIImageFromBuffer and saveBuffer work on that same texture;
 * the read-back image is upright and of the requested size, and saveBuffer accepts only plain file
 * names inside the scratch data folder. Each test runs inside the fixture's autorelease pool and
 * game harness.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Support/ZTGLExtensions.h"
#include "support/GameHarness.h"
#include "support/ScratchDataHome.h"
#include "support/SoundFiles.h"
#include "ZTAutoreleasePool.h"
#include "ZTLayer.h"
#include "ZTRenderTexture.h"
#include "ZTScene.h"
#include "ZTSprite.h"
#include "platform/ImageCodec.h"

namespace {

constexpr ztColor4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

using testsupport::ScratchDataHome;

class ZTRenderTextureTest : public ::testing::Test {
protected:
    // Blue everywhere, a red square 40 x 40 at (400, 260) near the top-right of the 480 x 320
    // landscape screen.
    static void drawBlueWithRedTopRight(ZTRenderTexture* target)
    {
        // The blue layer, given no size, covers the target; the red one spans x 400 to 440 and y
        // 260 to 300 counted from the bottom, which in an image read top row first is rows 20 to
        // 59.
        target->begin();
        ZTColorLayer::layerWithColor(kBlue)->visit();
        ZTColorLayer* red = ZTColorLayer::layerWithColor(kRed, 40, 40);
        red->setPosition({400, 260});
        red->visit();
        target->end();
    }

    static bool near(const uint8_t* p, ztColor4B c, int tolerance = 2)
    {
        // Each of the four channels may differ by the tolerance; the bytes promote to int, so a
        // negative difference is possible and std::abs takes its size.
        return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
               std::abs(p[2] - c.b) <= tolerance && std::abs(p[3] - c.a) <= tolerance;
    }

    static const uint8_t* pixel(const platform::Image& image, uint32_t x, uint32_t y)
    {
        // Rows are tightly packed RGBA: (420, 40) in a 480-wide image starts at (40 * 480 + 420) *
        // 4 = 78480. The size_t cast keeps y * width from overflowing 32 bits.
        return image.pixels().data() + (size_t(y) * image.width() + x) * 4;
    }

    // What a snapshot of drawBlueWithRedTopRight holds: red in the first rows (the top), blue
    // at the bottom.
    static void expectUprightPicture(const platform::Image& image, int tolerance = 2)
    {
        ASSERT_EQ(image.width(), 480u);
        ASSERT_EQ(image.height(), 320u);
        EXPECT_TRUE(near(pixel(image, 420, 40), kRed, tolerance));   // 40 rows below the top
        EXPECT_TRUE(near(pixel(image, 420, 300), kBlue, tolerance));  // near the bottom
        EXPECT_TRUE(near(pixel(image, 100, 40), kBlue, tolerance));
    }

    ZTAutoreleasePool pool;
    GameHarness harness;
};

// The side is the smallest power of two that holds the larger requested side, never below 8: 480 x
// 320 gives 512, 9 x 3 gives 16, 3 x 100 gives 128 and 1 x 1 gives 8. contentSize keeps the
// requested size, and the sprite's scaleY -1 turns the texture's rows over for display.
TEST_F(ZTRenderTextureTest, TextureIsTheSquarePowerOfTwoHoldingBothSides)
{
    struct Case {
        int32_t width, height;
        uint32_t side;
    } cases[] = {{480, 320, 512}, {5, 5, 8}, {9, 3, 16}, {8, 8, 8}, {1, 1, 8}, {3, 100, 128}};
    for (const Case& c : cases) {
        ZTRenderTexture* target = ZTRenderTexture::renderTextureWithWidth(c.width, c.height);
        ASSERT_NE(target, nullptr) << c.width << " x " << c.height;
        EXPECT_EQ(target->texture()->pixelsWide(), c.side) << c.width << " x " << c.height;
        EXPECT_EQ(target->texture()->pixelsHigh(), c.side) << c.width << " x " << c.height;
        EXPECT_EQ(target->texture()->contentSize(), (CGSize{float(c.width), float(c.height)}));
        ASSERT_NE(target->sprite(), nullptr);
        EXPECT_EQ(target->sprite()->parent(), target);
        EXPECT_EQ(target->sprite()->texture(), target->texture());
        EXPECT_EQ(target->sprite()->scaleY(), -1.0f);
    }
}

TEST_F(ZTRenderTextureTest, SidesThatAreNotPositiveAreRefused)
{
    testing::internal::CaptureStderr();
    // A zero width or a negative height makes the factory return nullptr and log a message
    // mentioning the render texture.
    EXPECT_EQ(ZTRenderTexture::renderTextureWithWidth(0, 10), nullptr);
    EXPECT_EQ(ZTRenderTexture::renderTextureWithWidth(10, -1), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("render texture"), std::string::npos);
}

TEST_F(ZTRenderTextureTest, BeginAndEndRestoreTheFramebufferAndViewport)
{
    ZTRenderTexture* target = ZTRenderTexture::renderTextureWithWidth(100, 50);
    GLint before = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &before);
    target->begin();
    GLint during = -1, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &during);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Between begin and end the target's framebuffer is bound and the viewport matches the 100 x
    // 50 request, not the texture's 128 side.
    EXPECT_EQ(GLuint(during), target->fbo());
    EXPECT_EQ(viewport[2], 100);
    EXPECT_EQ(viewport[3], 50);
    target->end();
    GLint after = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &after);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // end brings back exactly the binding read before begin.
    EXPECT_EQ(after, before);
    EXPECT_EQ(viewport[2], 320);  // the director's display, portrait
    EXPECT_EQ(viewport[3], 480);
}

// The target's framebuffer is bound only at begin, and end returns to what was bound then, here
// the other target's framebuffer rather than the screen binding seen at creation. The last line
// rebinds the screen so later tests start from it.
TEST_F(ZTRenderTextureTest, EndRebindsTheFramebufferBoundAtBeginNotAtCreation)
{
    ZTRenderTexture* target = ZTRenderTexture::renderTextureWithWidth(16, 16);
    ZTRenderTexture* outer = ZTRenderTexture::renderTextureWithWidth(16, 16);
    GLint screen = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &screen);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, outer->fbo());
    target->begin();
    target->end();
    GLint after = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &after);
    EXPECT_EQ(GLuint(after), outer->fbo());
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, GLuint(screen));
}

TEST_F(ZTRenderTextureTest, SpriteShowsWhatWasDrawnIntoIt)
{
    // Centred at (240, 160) the 480 x 320 sprite covers the screen; its flip undoes the texture's
    // bottom-up rows, so the square shows at (420, 280) where it was drawn while its mirror place
    // (420, 40) stays blue.
    ZTRenderTexture* target = ZTRenderTexture::renderTextureWithWidth(480, 320);
    drawBlueWithRedTopRight(target);
    ZTScene* scene = ZTScene::node();
    target->setPosition({240, 160});
    scene->addChild(target);
    harness.run(scene);

    const ztColor4B red = harness.pixelAt(420, 280);
    EXPECT_GE(red.r, 250);
    EXPECT_LE(red.b, 5);
    const ztColor4B blue = harness.pixelAt(100, 100);
    EXPECT_GE(blue.b, 250);
    EXPECT_LE(blue.r, 5);
    const ztColor4B lowerRight = harness.pixelAt(420, 40);  // the square's mirror place: blue
    EXPECT_GE(lowerRight.b, 250);
}

TEST_F(ZTRenderTextureTest, ClearFillsTheWholeTexture)
{
    // A 9 x 3 target reads back as a 9 x 3 image although its texture is 16 wide, and every pixel
    // carries the clear colour exactly.
    ZTRenderTexture* target = ZTRenderTexture::renderTextureWithWidth(9, 3);
    target->clear(0, 1, 0, 1);
    std::unique_ptr<platform::Image> image = target->getUIImageFromBuffer();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 9u);
    ASSERT_EQ(image->height(), 3u);
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 9; ++x) EXPECT_TRUE(near(pixel(*image, x, y), {0, 255, 0, 255}, 0)) << x << "," << y;
}

TEST_F(ZTRenderTextureTest, ReadBackImageIsUprightWithStraightAlpha)
{
    ZTRenderTexture* target = ZTRenderTexture::renderTextureWithWidth(480, 320);
    drawBlueWithRedTopRight(target);
    std::unique_ptr<platform::Image> image = target->getUIImageFromBuffer();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->alphaInfo(), platform::ImageAlphaInfo::PremultipliedLast);
    expectUprightPicture(*image);

    // Half-transparent white, stored premultiplied, reads back as straight white at half alpha.
    target->clear(0.5f, 0.5f, 0.5f, 0.5f);
    image = target->getUIImageFromBuffer();
    ASSERT_NE(image, nullptr);
    // A clear of 0.5 alpha stores about 128 per channel; the colour channels read back near 255
    // after division by that alpha, within 2.
    EXPECT_TRUE(near(pixel(*image, 0, 0), {255, 255, 255, 128}, 2));
}

TEST_F(ZTRenderTextureTest, SnapshotSavedAsPNGDecodesUpright)
{
    ScratchDataHome home;
    ZTRenderTexture* target = ZTRenderTexture::renderTextureWithWidth(480, 320);
    drawBlueWithRedTopRight(target);
    // saveBuffer writes into the scratch data folder; its first eight bytes are checked against
    // the PNG signature before the file is decoded.
    ASSERT_TRUE(target->saveBuffer("shot.png", kZTImageFormatPNG));
    const std::vector<uint8_t> bytes = testsupport::readFile(home.file("shot.png"));
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(bytes.size(), sizeof signature);
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    std::string error;
    std::unique_ptr<platform::Image> image = platform::decodeImageFile(home.file("shot.png"), &error);
    ASSERT_NE(image, nullptr) << error;
    expectUprightPicture(*image);
    // Written through a temporary file that is gone afterwards.
    const std::vector<std::filesystem::path> left{std::filesystem::directory_iterator(home.folder()), {}};
    // The listing must hold exactly shot.png, so no temporary file or other output is left.
    EXPECT_EQ(left, std::vector<std::filesystem::path>{home.file("shot.png")});
}

TEST_F(ZTRenderTextureTest, OneArgumentSaveAndUnknownFormatsWriteJPEG)
{
    ScratchDataHome home;
    ZTRenderTexture* target = ZTRenderTexture::renderTextureWithWidth(480, 320);
    drawBlueWithRedTopRight(target);
    // The one-argument form and the unknown format value 7 both produce JPEG, recognised by the
    // leading bytes FF D8.
    ASSERT_TRUE(target->saveBuffer("shot.jpg"));
    ASSERT_TRUE(target->saveBuffer("other.jpg", static_cast<ZTImageFormat>(7)));
    for (const char* name : {"shot.jpg", "other.jpg"}) {
        const std::vector<uint8_t> bytes = testsupport::readFile(home.file(name));
        ASSERT_GE(bytes.size(), 3u) << name;
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8);
        std::unique_ptr<platform::Image> image = platform::decodeImageData(bytes.data(), bytes.size());
        ASSERT_NE(image, nullptr) << name;
        expectUprightPicture(*image, 12);  // lossy
    }
}

TEST_F(ZTRenderTextureTest, NamesReachingOutsideTheDataFolderAreRefused)
{
    ScratchDataHome home;
    ZTRenderTexture* target = ZTRenderTexture::renderTextureWithWidth(8, 8);
    // Empty, dot, parent, a parent path, a subfolder path, an absolute path, a name holding two
    // dots in a row and a null pointer must each return false and log a "refusing" message.
    for (const char* name : std::initializer_list<const char*>{"", ".", "..", "../escape.png", "a/b.png", "/tmp/abs.png", "x..png", nullptr}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(target->saveBuffer(name, kZTImageFormatPNG)) << (name ? name : "(null)");
        EXPECT_NE(testing::internal::GetCapturedStderr().find("refusing"), std::string::npos);
    }
    // Since no attempt succeeded, not even the data folder was created.
    EXPECT_FALSE(std::filesystem::exists(home.folder()));
}

TEST_F(ZTRenderTextureTest, TextureOutlivesItsRemovedSprite)
{
    // Retaining the target keeps it alive across the pool drain, while the removed sprite, now
    // held by nothing, is freed there.
    Ref<ZTRenderTexture> target(ZTRenderTexture::renderTextureWithWidth(16, 16), kZTRetain);
    ZTTexture2D* texture = target->texture();
    const GLuint name = texture->name();
    target->removeChild(target->sprite(), true);
    target->setSprite(nullptr);
    pool.drain();  // the sprite goes now

    EXPECT_EQ(target->texture(), texture);
    // The texture object and its GL name survive the sprite, so the target holds the texture on
    // its own.
    EXPECT_TRUE(glIsTexture(name));
    // Still attached: drawing into the framebuffer reaches the texture.
    target->clear(1, 0, 0, 1);
    std::unique_ptr<platform::Image> image = target->getUIImageFromBuffer();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(near(pixel(*image, 8, 8), kRed, 0));
    // A new sprite of the same texture shows it.
    ZTSprite* shown = ZTSprite::spriteWithTexture(texture);
    target->addChild(shown);
    // Adding the sprite as a child and setting it as the target's sprite are separate calls, and
    // both are made here.
    target->setSprite(shown);
    EXPECT_EQ(target->sprite()->texture(), texture);
}

}  // namespace
