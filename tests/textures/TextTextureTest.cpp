#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TextureTestGL.h"
#include "ZTTexture2D.h"
#include "platform/TextRasterizer.h"

namespace {

constexpr const char* kFont = "Verdana";  // not installed: falls back to an installed font

// Columns and rows of a coverage buffer that hold any ink.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
};

Ink inkOf(const std::vector<uint8_t>& buffer, int width, int height, int fromRow = 0, int toRow = -1)
{
    Ink ink;
    if (toRow < 0) toRow = height;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < width; ++x) {
            if (buffer[size_t(y) * width + x] < 64) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
        }
    return ink;
}

std::vector<uint8_t> drawn(const std::string& text, platform::TextAlignment alignment, float boxWidth, float boxHeight,
                           int width, int height)
{
    std::vector<uint8_t> buffer(size_t(width) * height, 0);
    EXPECT_TRUE(platform::drawText(text, kFont, 20, alignment, boxWidth, boxHeight, buffer.data(), uint32_t(width),
                                   uint32_t(height)));
    return buffer;
}

TEST(TextRasterizer, UnknownFontNamesFallBackToAnInstalledFont)
{
    const std::string file = platform::fontFileFor(kFont);
    EXPECT_FALSE(file.empty());
    EXPECT_NE(file.find(".ttf"), std::string::npos) << file;
}

TEST(TextRasterizer, MeasuresLinesWithTheSameFontItDraws)
{
    platform::TextExtent one, two, wider;
    ASSERT_TRUE(platform::measureText("Hello", kFont, 20, &one));
    ASSERT_TRUE(platform::measureText("Hello\nHi", kFont, 20, &two));
    ASSERT_TRUE(platform::measureText("Hello Hello", kFont, 20, &wider));
    EXPECT_GT(one.width, 30);
    EXPECT_GE(one.height, 20);
    EXPECT_LT(one.height, 30);
    EXPECT_EQ(one.width, std::ceil(one.width));
    EXPECT_EQ(two.width, one.width);
    EXPECT_EQ(two.height, 2 * one.height);
    EXPECT_GT(wider.width, 2 * one.width);

    // The drawn ink stays inside the measured box.
    std::vector<uint8_t> buffer = drawn("Hello", platform::TextAlignment::Left, one.width, one.height, 128, 32);
    Ink ink = inkOf(buffer, 128, 32);
    EXPECT_GE(ink.left, 0);
    EXPECT_LT(ink.right, int(one.width));
    EXPECT_LT(ink.bottom, int(one.height));
}

TEST(TextRasterizer, AlignsEachLineInTheBox)
{
    const float box = 120;
    Ink left = inkOf(drawn("I", platform::TextAlignment::Left, box, 30, 128, 32), 128, 32);
    Ink centre = inkOf(drawn("I", platform::TextAlignment::Center, box, 30, 128, 32), 128, 32);
    Ink right = inkOf(drawn("I", platform::TextAlignment::Right, box, 30, 128, 32), 128, 32);
    EXPECT_LT(left.right, 10);
    EXPECT_NEAR((centre.left + centre.right) / 2.0, box / 2, 4);
    EXPECT_GT(right.left, int(box) - 12);
    EXPECT_LT(right.right, int(box));
}

TEST(TextRasterizer, WrapsBetweenWordsAndCutsWordsWiderThanTheBox)
{
    platform::TextExtent word, line;
    ASSERT_TRUE(platform::measureText("mmm", kFont, 20, &word));
    ASSERT_TRUE(platform::measureText("mmm mmm", kFont, 20, &line));
    const int lineHeight = int(word.height);

    // Wide enough for both words: one line.
    std::vector<uint8_t> oneLine = drawn("mmm mmm", platform::TextAlignment::Left, line.width + 2, 64, 128, 64);
    EXPECT_EQ(inkOf(oneLine, 128, 64, lineHeight, 64).top, -1);
    // Room for one word: the second goes to the next line.
    std::vector<uint8_t> twoLines = drawn("mmm mmm", platform::TextAlignment::Left, word.width + 4, 64, 128, 64);
    Ink second = inkOf(twoLines, 128, 64, lineHeight, 2 * lineHeight);
    EXPECT_GE(second.top, lineHeight);
    EXPECT_LT(second.right, int(word.width) + 4);
    // One word narrower box: cut inside the word, nothing beyond the box.
    std::vector<uint8_t> cut = drawn("mmmmmm", platform::TextAlignment::Left, 30, 64, 128, 64);
    EXPECT_LT(inkOf(cut, 128, 64).right, 30);
    EXPECT_NE(inkOf(cut, 128, 64, lineHeight, 2 * lineHeight).top, -1);
    // Lines below the box are not drawn.
    std::vector<uint8_t> clipped = drawn("mmm mmm mmm", platform::TextAlignment::Left, word.width + 4, float(lineHeight),
                                         128, 64);
    EXPECT_EQ(inkOf(clipped, 128, 64, lineHeight, 64).top, -1);
}

using TextTextureTest = TextureTestGL;

TEST_F(TextTextureTest, BoxTextBecomesAPaddedAlphaTexture)
{
    Ref<ZTTexture2D> texture(new ZTTexture2D(), kZTAdopt);
    ASSERT_TRUE(texture->initWithString("Score", CGSizeMake(100.7f, 20), kZTTextAlignmentLeft, kFont, 16));
    EXPECT_EQ(texture->pixelsWide(), 128u);
    EXPECT_EQ(texture->pixelsHigh(), 32u);
    EXPECT_EQ(texture->pixelFormat(), kZTPixelFormatA8);
    EXPECT_EQ(texture->contentSize(), CGSizeMake(100.7f, 20));
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
}

TEST_F(TextTextureTest, NaturalSizeTextIsCentredAndDrawsAsCoverage)
{
    Ref<ZTTexture2D> texture(new ZTTexture2D(), kZTAdopt);
    ASSERT_TRUE(texture->initWithString("II", kFont, 24));
    platform::TextExtent extent;
    ASSERT_TRUE(platform::measureText("II", kFont, 24, &extent));
    EXPECT_EQ(texture->contentSize(), CGSizeMake(extent.width, extent.height));

    // White text over black: coverage becomes alpha; blend it as straight alpha.
    texture->setAliasTexParameters();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    texture->drawAtPoint(ztp(0, 0));
    glDisable(GL_BLEND);
    int lit = 0;
    for (int y = 0; y < int(extent.height); ++y)
        for (int x = 0; x < int(extent.width); ++x) lit += pixelAt(x, y).r > 128;
    EXPECT_GT(lit, 20);
    EXPECT_EQ(pixelAt(int(extent.width) + 3, 5), (ztColor4B{0, 0, 0, 255}));
}

TEST_F(TextTextureTest, RefusesBoxesWithoutPixels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const CGSize boxes[] = {{0, 20}, {100, 0}, {-5, 10}, {10, -1e30f}, {0.5f, 10}, {nan, 10}, {1e30f, 10}};
    for (CGSize box : boxes) {
        Ref<ZTTexture2D> texture(new ZTTexture2D(), kZTAdopt);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(texture->initWithString("x", box, kZTTextAlignmentCenter, kFont, 12))
            << box.width << " x " << box.height;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("refusing a text box"), std::string::npos);
        EXPECT_EQ(texture->name(), 0u);
    }
    // An empty string has no natural size.
    Ref<ZTTexture2D> empty(new ZTTexture2D(), kZTAdopt);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(empty->initWithString("", kFont, 12));
    testing::internal::GetCapturedStderr();
}

}  // namespace
