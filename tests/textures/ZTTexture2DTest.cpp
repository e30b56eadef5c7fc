/*
 * Tests ZTTexture2D against a live GL context: padding to power-of-two sides, premultiplication,
 * and which pixel format each image is stored in. It also covers repacking RGBA8888 data to 16-bit
 * formats, how textures draw, and which inputs are refused or raise. Drawing tests clear the
 * framebuffer, draw with nearest filtering so each screen pixel shows one texel, and read single
 * pixels back. The default alpha pixel format is global state, so the fixture resets it to
 * RGBA8888 after every test.
 */
#include <gtest/gtest.h>

#include <regex>

#include "TestPictures.h"
#include "TextureTestGL.h"
#include "ZTAutoreleasePool.h"
#include "ZTException.h"
#include "ZTTexture2D.h"

using namespace testpics;

namespace {

class Texture2DTest : public TextureTestGL {
protected:
    void TearDown() override { ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA8888); }

    // Builds through ztMake with initWithImage; a refused image gives an empty Ref, which the
    // tests check with ASSERT_TRUE or EXPECT_FALSE.
    static Ref<ZTTexture2D> textureOf(const platform::Image* image)
    {
        return ztMake<ZTTexture2D>(&ZTTexture2D::initWithImage, image);
    }
};

TEST_F(Texture2DTest, SmallPicturePadsToPowersOfTwoPremultipliedTopRowFirst)
{
    // 3 × 5 with alpha: a marked top-left pixel, a marked bottom-left pixel, half-transparent rest.
    auto image = makeImage(3, 5, true, [](uint32_t x, uint32_t y) {
        if (x == 0 && y == 0) return RGBA{255, 0, 0, 255};
        if (x == 0 && y == 4) return RGBA{0, 255, 0, 255};
        return RGBA{200, 100, 50, 128};
    });
    Ref<ZTTexture2D> texture = textureOf(image.get());
    ASSERT_TRUE(texture);
    // Each side rounds up to the next power of two: 3 → 4 and 5 → 8.
    EXPECT_EQ(texture->pixelsWide(), 4u);
    EXPECT_EQ(texture->pixelsHigh(), 8u);
    // maxS and maxT are the content's share of the padded texture: 3 / 4 = 0.75 and 5 / 8 = 0.625.
    EXPECT_FLOAT_EQ(texture->maxS(), 0.75f);
    EXPECT_FLOAT_EQ(texture->maxT(), 0.625f);
    EXPECT_EQ(texture->contentSize(), CGSizeMake(3, 5));
    EXPECT_EQ(texture->pixelFormat(), kZTPixelFormatRGBA8888);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_NE(texture->name(), 0u);

    // Drawn whole: the picture fills the top of the texture, t = 0 its top row.
    texture->setAliasTexParameters();
    texture->setMaxS(1);
    texture->setMaxT(1);
    clear(0.5f, 0.5f, 0.5f, 0.5f);
    texture->drawAtPoint(ztp(10, 10));  // covers x 10..13, y 10..17
    // Picture row 0 lands on the top screen row 17, so the top-left mark is at (10, 17) and
    // picture row 4 at 17 − 4 = 13.
    EXPECT_EQ(pixelAt(10, 17), (ztColor4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(10, 13), (ztColor4B{0, 255, 0, 255}));
    // Premultiplied by 128 / 255: 200 → 100, 100 → 50, 50 → 25, with alpha kept at 128.
    EXPECT_EQ(pixelAt(11, 15), (ztColor4B{100, 50, 25, 128}));
    // Padding: the column to the right and the rows below the picture are zero.
    EXPECT_EQ(pixelAt(13, 17), (ztColor4B{0, 0, 0, 0}));
    // Screen x 13 is texture column 3, right of the three picture columns; screen rows 12 down to
    // 10 are texture rows 5 to 7, below the five picture rows.
    EXPECT_EQ(pixelAt(10, 12), (ztColor4B{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(12, 10), (ztColor4B{0, 0, 0, 0}));
    // Nothing outside the quad.
    EXPECT_EQ(pixelAt(14, 17), (ztColor4B{128, 128, 128, 128}));
}

TEST_F(Texture2DTest, OpaquePictureCoversItsContentSizeFullyOpaque)
{
    // The generator gives alpha 0, but the PNG is made without alpha, so every drawn pixel is
    // expected to be fully opaque.
    std::vector<uint8_t> png = pngOf(100, 60, false, [](uint32_t x, uint32_t y) {
        return RGBA{uint8_t(x * 2), uint8_t(y * 4), 77, 0};
    });
    auto image = platform::decodeImageData(png.data(), png.size());
    ASSERT_TRUE(image);
    Ref<ZTTexture2D> texture = textureOf(image.get());
    ASSERT_TRUE(texture);
    // 100 → 128 and 60 → 64, so maxS = 100 / 128 = 0.78125 and maxT = 60 / 64 = 0.9375.
    EXPECT_EQ(texture->pixelsWide(), 128u);
    EXPECT_EQ(texture->pixelsHigh(), 64u);
    EXPECT_EQ(texture->contentSize(), CGSizeMake(100, 60));
    EXPECT_FLOAT_EQ(texture->maxS(), 0.78125f);
    EXPECT_FLOAT_EQ(texture->maxT(), 0.9375f);
    // An image without alpha is not premultiplied.
    EXPECT_FALSE(texture->hasPremultipliedAlpha());

    texture->setAliasTexParameters();
    clear(0, 0, 0, 0);
    // With the default maxS and maxT only the 100 × 60 content is drawn, from (0, 0) to (99, 59).
    texture->drawAtPoint(ztp(0, 0));
    glFinish();
    std::vector<GLubyte> screen(100 * 60 * 4);
    glReadPixels(0, 0, 100, 60, GL_RGBA, GL_UNSIGNED_BYTE, screen.data());
    // Every content pixel must read alpha 255 despite the 0 alpha the generator passed.
    for (size_t i = 0; i < 100 * 60; ++i) ASSERT_EQ(screen[i * 4 + 3], 255) << "pixel " << i;
    // Screen row 59 is the picture's top row.
    EXPECT_EQ(pixelAt(30, 59), (ztColor4B{60, 0, 77, 255}));
    // Screen row 0 is picture row 59, so green is 59 × 4 = 236; x 30 gives red 30 × 2 = 60.
    EXPECT_EQ(pixelAt(30, 0), (ztColor4B{60, 236, 77, 255}));
    // x = 100 is just past the content, so it keeps the cleared zero.
    EXPECT_EQ(pixelAt(100, 0), (ztColor4B{0, 0, 0, 0}));
}

TEST(Texture2DRepack, SixteenBitFormatsTruncateEachChannel)
{
    // The expected words show the layouts: RGB565 keeps the top 5, 6 and 5 bits; RGBA4444 the top
    // 4 bits of each channel, so 0x1F, 0x2F, 0x3F, 0x4F give 0x1234; RGB5A1 the top 5 bits of each
    // colour plus one alpha bit set from 128 up.
    struct Case {
        ZTTexture2DPixelFormat format;
        uint8_t rgba[4];
        uint16_t expected;
    } cases[] = {
        {kZTPixelFormatRGB565, {255, 255, 255, 255}, 0xFFFF},
        {kZTPixelFormatRGBA4444, {255, 255, 255, 255}, 0xFFFF},
        {kZTPixelFormatRGB5A1, {255, 255, 255, 255}, 0xFFFF},
        {kZTPixelFormatRGB565, {255, 0, 0, 255}, 0xF800},
        {kZTPixelFormatRGBA4444, {255, 0, 0, 255}, 0xF00F},
        {kZTPixelFormatRGB5A1, {255, 0, 0, 255}, 0xF801},
        {kZTPixelFormatRGB565, {0, 255, 0, 0}, 0x07E0},
        {kZTPixelFormatRGB565, {0, 0, 255, 0}, 0x001F},
        {kZTPixelFormatRGBA4444, {0x1F, 0x2F, 0x3F, 0x4F}, 0x1234},
        {kZTPixelFormatRGB5A1, {0, 0, 0, 127}, 0x0000},  // alpha below 128 clears the bit
        {kZTPixelFormatRGB5A1, {0, 0, 0, 128}, 0x0001},
        {kZTPixelFormatRGB565, {7, 3, 7, 255}, 0x0000},  // truncated, never rounded
    };
    for (const Case& c : cases) {
        // Preset to 0xAAAA so that a word left unwritten fails the comparison.
        uint16_t word = 0xAAAA;
        ztRepackRGBA8888(c.rgba, &word, 1, c.format);
        EXPECT_EQ(word, c.expected) << "format " << c.format << " from " << int(c.rgba[0]) << "," << int(c.rgba[1])
                                    << "," << int(c.rgba[2]) << "," << int(c.rgba[3]);
    }
}

TEST_F(Texture2DTest, StoredFormatFollowsTheImageAndTheDefault)
{
    // Four kinds of source: opaque, translucent, a low-bit-depth greyscale PNG and an alpha-only
    // mask.
    auto opaque = makeImage(4, 4, false, [](uint32_t, uint32_t) { return RGBA{255, 0, 0, 255}; });
    auto translucent = makeImage(4, 4, true, [](uint32_t, uint32_t) { return RGBA{255, 0, 0, 128}; });
    auto lowDepth = platform::decodeImageData(kOneBitGreyPNG, sizeof kOneBitGreyPNG);
    auto mask = platform::Image::makeMask(4, 4, std::vector<uint8_t>(16, 200));
    struct Case {
        const char* what;
        const platform::Image* image;
        ZTTexture2DPixelFormat defaultFormat;
        ZTTexture2DPixelFormat stored;
        bool premultiplied;
    } cases[] = {
        {"opaque, RGBA8888", opaque.get(), kZTPixelFormatRGBA8888, kZTPixelFormatRGBA8888, false},
        {"opaque, RGBA4444", opaque.get(), kZTPixelFormatRGBA4444, kZTPixelFormatRGBA4444, false},
        {"alpha, RGBA8888", translucent.get(), kZTPixelFormatRGBA8888, kZTPixelFormatRGBA8888, true},
        {"alpha, RGBA4444", translucent.get(), kZTPixelFormatRGBA4444, kZTPixelFormatRGBA4444, true},
        {"alpha, RGB5A1", translucent.get(), kZTPixelFormatRGB5A1, kZTPixelFormatRGB5A1, true},
        {"alpha, RGB565", translucent.get(), kZTPixelFormatRGB565, kZTPixelFormatRGB565, false},
        {"alpha, A8", translucent.get(), kZTPixelFormatA8, kZTPixelFormatA8, false},
        {"1-bit grey, RGBA8888", lowDepth.get(), kZTPixelFormatRGBA8888, kZTPixelFormatRGB565, false},
        {"1-bit grey, RGBA4444", lowDepth.get(), kZTPixelFormatRGBA4444, kZTPixelFormatRGB565, false},
        {"mask, RGBA8888", mask.get(), kZTPixelFormatRGBA8888, kZTPixelFormatA8, false},
    };
    // RGBA images are stored in the default format. Translucent ones are premultiplied only in
    // RGBA8888, RGBA4444 and RGB5A1, not in RGB565 or A8. The 1-bit grey image is stored as RGB565
    // and the mask as A8, whatever the default.
    for (const Case& c : cases) {
        ASSERT_TRUE(c.image) << c.what;
        ZTTexture2D::setDefaultAlphaPixelFormat(c.defaultFormat);
        Ref<ZTTexture2D> texture = textureOf(c.image);
        ASSERT_TRUE(texture) << c.what;
        EXPECT_EQ(texture->pixelFormat(), c.stored) << c.what;
        EXPECT_EQ(texture->hasPremultipliedAlpha(), c.premultiplied) << c.what;
    }
}

TEST_F(Texture2DTest, SixteenBitTexturesDrawTheirColours)
{
    // Solid opaque red and translucent white, 2 × 2, so drawing at (5, 5) puts a texel under (6,
    // 6).
    auto red = makeImage(2, 2, false, [](uint32_t, uint32_t) { return RGBA{255, 0, 0, 255}; });
    auto halfWhite = makeImage(2, 2, true, [](uint32_t, uint32_t) { return RGBA{255, 255, 255, 136}; });
    struct Case {
        ZTTexture2DPixelFormat format;
        const platform::Image* image;
        ztColor4B expected;
    } cases[] = {
        {kZTPixelFormatRGB565, red.get(), {255, 0, 0, 255}},
        {kZTPixelFormatRGBA4444, red.get(), {255, 0, 0, 255}},
        {kZTPixelFormatRGB5A1, red.get(), {255, 0, 0, 255}},
        // Premultiplied 136/255 → 0x88, kept exactly by 4 bits per channel.
        {kZTPixelFormatRGBA4444, halfWhite.get(), {136, 136, 136, 136}},
    };
    for (const Case& c : cases) {
        // Setting the global default before each build stores the texture in the case's 16-bit
        // format; full-intensity red survives every 16-bit layout exactly.
        ZTTexture2D::setDefaultAlphaPixelFormat(c.format);
        Ref<ZTTexture2D> texture = textureOf(c.image);
        ASSERT_TRUE(texture);
        texture->setAliasTexParameters();
        clear(0, 0, 0, 0);
        texture->drawAtPoint(ztp(5, 5));
        EXPECT_EQ(pixelAt(6, 6), c.expected) << "format " << c.format;
    }
}

TEST_F(Texture2DTest, NarrowRowsUploadWithoutRowPadding)
{
    // 1 pixel wide: with 4-byte row alignment each row would start 4 bytes on.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Four one-byte rows pack into 4 bytes; read with 4-byte row alignment they would need 16.
    const uint8_t alphas[4] = {10, 60, 120, 250};
    // The initWithData arguments are data, format, pixel width, pixel height and content size; 1 ×
    // 4 is already a power of two, so nothing is padded.
    Ref<ZTTexture2D> texture =
        ztMake<ZTTexture2D>(&ZTTexture2D::initWithData, static_cast<const void*>(alphas), kZTPixelFormatA8, 1u, 4u,
                            CGSizeMake(1, 4));
    ASSERT_TRUE(texture);
    texture->setAliasTexParameters();
    clear(0, 0, 0, 0);
    texture->drawAtPoint(ztp(3, 3));  // first data row at the top (y = 6)
    // Only alpha is compared for the A8 texture.
    EXPECT_EQ(pixelAt(3, 6).a, 10);
    EXPECT_EQ(pixelAt(3, 5).a, 60);
    EXPECT_EQ(pixelAt(3, 4).a, 120);
    EXPECT_EQ(pixelAt(3, 3).a, 250);

    // 16-bit rows of 1 pixel are 2 bytes.
    const uint16_t words[2] = {0xF800, 0x001F};
    // In RGB565, 0xF800 is full red and 0x001F full blue; each 2-byte row is not a multiple of 4
    // bytes either.
    texture = ztMake<ZTTexture2D>(&ZTTexture2D::initWithData, static_cast<const void*>(words), kZTPixelFormatRGB565,
                                  1u, 2u, CGSizeMake(1, 2));
    ASSERT_TRUE(texture);
    texture->setAliasTexParameters();
    texture->drawAtPoint(ztp(20, 20));
    // The first word is drawn on the top row (y = 21), the second below it.
    EXPECT_EQ(pixelAt(20, 21), (ztColor4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(20, 20), (ztColor4B{0, 0, 255, 255}));
}

TEST_F(Texture2DTest, DrawInRectStretchesTheContent)
{
    // Red, green on the top row; blue, white on the bottom row.
    auto image = makeImage(2, 2, false, [](uint32_t x, uint32_t y) {
        return y == 0 ? (x == 0 ? RGBA{255, 0, 0, 255} : RGBA{0, 255, 0, 255})
                      : (x == 0 ? RGBA{0, 0, 255, 255} : RGBA{255, 255, 255, 255});
    });
    Ref<ZTTexture2D> texture = textureOf(image.get());
    ASSERT_TRUE(texture);
    texture->setAliasTexParameters();
    glDisableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Stretches the 2 × 2 content over 20 × 20 pixels from (40, 40) to (59, 59), each texel
    // covering a 10 × 10 block.
    texture->drawInRect(CGRectMake(40, 40, 20, 20));
    EXPECT_EQ(pixelAt(42, 58), (ztColor4B{255, 0, 0, 255}));    // top-left
    EXPECT_EQ(pixelAt(58, 58), (ztColor4B{0, 255, 0, 255}));    // top-right
    EXPECT_EQ(pixelAt(42, 42), (ztColor4B{0, 0, 255, 255}));    // bottom-left
    EXPECT_EQ(pixelAt(58, 42), (ztColor4B{255, 255, 255, 255}));
    // x = 61 lies right of the rect, so it shows the background rather than the texture.
    EXPECT_EQ(pixelAt(61, 50), (ztColor4B{0, 0, 0, 255}));
}

TEST_F(Texture2DTest, RefusesEmptyAndOversizedPictures)
{
    // Refused inputs: a 0 × 0 image, no image at all, and raw data 0 pixels wide.
    auto empty = platform::Image::makeRGBA(0, 0, {}, platform::ImageAlphaInfo::Last);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(textureOf(empty.get()));
    EXPECT_FALSE(textureOf(nullptr));
    EXPECT_FALSE(ztMake<ZTTexture2D>(&ZTTexture2D::initWithData, static_cast<const void*>(nullptr),
                                     kZTPixelFormatRGBA8888, 0u, 16u, CGSizeMake(0, 16)));

    // The limit comes from the shared configuration, which matches the GL's own maximum.
    const int maxSize = ZTConfiguration::sharedConfiguration()->maxTextureSize();
    ASSERT_GE(maxSize, 64);
    // One pixel over the limit is refused, with a log line giving the image size and the largest
    // allowed square.
    auto wide = makeImage(uint32_t(maxSize) + 1, 1, false, [](uint32_t, uint32_t) { return RGBA{1, 2, 3, 255}; });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(textureOf(wide.get()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(ztFormat("refusing an image of %d x 1 pixels: the largest texture is %d x %d",
                                                                   maxSize + 1, maxSize, maxSize)),
              std::string::npos);
    // Exactly the limit is accepted, so only sides greater than it are refused.
    auto fits = makeImage(uint32_t(maxSize), 1, false, [](uint32_t, uint32_t) { return RGBA{1, 2, 3, 255}; });
    EXPECT_TRUE(textureOf(fits.get()));
}

TEST_F(Texture2DTest, InvalidPixelFormatsRaise)
{
    // Held here, so the object is freed although the raised error leaves its initialiser.
    auto image = makeImage(2, 2, false, [](uint32_t, uint32_t) { return RGBA{}; });
    // With 7 as the default format, initWithImage raises "Invalid pixel format".
    ZTTexture2D::setDefaultAlphaPixelFormat(ZTTexture2DPixelFormat(7));
    Ref<ZTTexture2D> texture(new ZTTexture2D(), kZTAdopt);
    try {
        (void)texture->initWithImage(image.get());
        FAIL() << "no error raised";
    } catch (const ZTException& e) {
        EXPECT_EQ(e.reason(), "Invalid pixel format");
    }
    // The failed initialiser leaves the texture without a GL name.
    EXPECT_EQ(texture->name(), 0u);
    const uint8_t data[4] = {};
    // A fresh object for the second case; format 0 passed straight to initWithData also raises,
    // but with an empty reason.
    texture = Ref<ZTTexture2D>(new ZTTexture2D(), kZTAdopt);
    try {
        (void)texture->initWithData(data, ZTTexture2DPixelFormat(0), 1, 1, CGSizeMake(1, 1));
        FAIL() << "no error raised";
    } catch (const ZTException& e) {
        EXPECT_EQ(e.reason(), "");
    }
}

TEST_F(Texture2DTest, TexParametersAndMipmapsNeedPowersOfTwoUnlessClamped)
{
    // Every byte is 255; the buffer holds enough bytes for 128 × 64 RGBA and also serves the
    // smaller 3 × 5 texture.
    const std::vector<uint8_t> data(128 * 64 * 4, 255);
    Ref<ZTTexture2D> pot = ztMake<ZTTexture2D>(&ZTTexture2D::initWithData, static_cast<const void*>(data.data()),
                                               kZTPixelFormatRGBA8888, 128u, 64u, CGSizeMake(128, 64));
    ASSERT_TRUE(pot);
    // GL_REPEAT on both axes and mipmap generation are accepted on power-of-two sides and leave no
    // GL error.
    pot->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    GLint wrap = 0;
    // Reads back from the texture bound to GL_TEXTURE_2D, which the test expects setTexParameters
    // to leave bound.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
    pot->generateMipmap();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    Ref<ZTTexture2D> npot = ztMake<ZTTexture2D>(&ZTTexture2D::initWithData, static_cast<const void*>(data.data()),
                                                kZTPixelFormatRGBA8888, 3u, 5u, CGSizeMake(3, 5));
    ASSERT_TRUE(npot);
    npot->setAliasTexParameters();  // clamped: fine
    // The threadsafe style re-executes the test program to run each death statement instead of
    // only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Repeat on either axis of a 3 × 5 texture aborts with this message.
    EXPECT_DEATH(npot->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE}),
                 "GL_CLAMP_TO_EDGE should be used in NPOT textures");
    // Mipmap generation on sides that are not powers of two aborts as well.
    EXPECT_DEATH(npot->generateMipmap(), "Mimpap texture only works in POT textures");
}

TEST_F(Texture2DTest, PVRTCDataNeedsTheExtension)
{
    EXPECT_EQ(ZTTexture2D::pvrtcDataSize(2, 8), 32u);   // 8 × 8 × 2 = 128 bits: one block group
    // Data size is side × side × bits per pixel / 8: 256 × 256 × 4 / 8 = 32768 and 128 × 128 × 2 /
    // 8 = 4096.
    EXPECT_EQ(ZTTexture2D::pvrtcDataSize(4, 256), 32768u);
    EXPECT_EQ(ZTTexture2D::pvrtcDataSize(2, 128), 4096u);
    // The test GL has no PVRTC support, so both initialisers below must fail and log.
    ASSERT_FALSE(ZTConfiguration::sharedConfiguration()->supportsPVRTC());  // llvmpipe
    const std::vector<uint8_t> data(32, 0);
    testing::internal::CaptureStderr();
    // Raw data fails with the general log line. The file path fails with a line naming the file,
    // although the file was never written, so the support check comes before any read.
    EXPECT_FALSE(ztMake<ZTTexture2D>(&ZTTexture2D::initWithPVRTCData, static_cast<const void*>(data.data()), 0, 2,
                                     true, 8));
    EXPECT_FALSE(ztMake<ZTTexture2D>(&ZTTexture2D::initWithPVRTCFile, std::string("any.pvr")));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("zest2d: PVRTC textures are not supported by this GL\n"), std::string::npos) << log;
    EXPECT_NE(log.find("PVRTC textures are not supported by this GL: any.pvr not loaded"), std::string::npos) << log;
}

TEST_F(Texture2DTest, DescribesItself)
{
    const uint8_t data[16 * 4] = {};
    Ref<ZTTexture2D> texture = ztMake<ZTTexture2D>(&ZTTexture2D::initWithData, static_cast<const void*>(data),
                                                   kZTPixelFormatRGBA8888, 4u, 4u, CGSizeMake(3, 2));
    ASSERT_TRUE(texture);
    // %08X prints the object's address as eight hex digits; Dimensions are the 4 × 4 pixel sides,
    // and Coordinates are maxS = 3 / 4 and maxT = 2 / 4.
    const std::string expected = ztFormat("<ZTTexture2D = %08X | Name = %u | Dimensions = 4x4 | Coordinates = (0.75, 0.50)>",
                                          unsigned(reinterpret_cast<uintptr_t>(texture.get())), texture->name());
    EXPECT_EQ(texture->description(), expected);
}

TEST(Texture2DPOT, RoundsUpToPowersOfTwo)
{
    // 0 stays 0, powers of two map to themselves, and anything else rounds up: 100 → 128, 1025 →
    // 2048.
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {64, 64}, {100, 128},
                                                   {1025, 2048}};
    for (auto [n, pot] : cases) EXPECT_EQ(ztNextPOT(n), pot) << n;
}

}  // namespace
