// System-font labels: sizes from the rendered text or the box, new textures, empty text, and
// what is seen.
#include <gtest/gtest.h>

#include "ZTAutoreleasePool.h"
#include "ZTException.h"
#include "ZTLabel.h"
#include "ZTScene.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* kFont = "Verdana";  // not installed here: fontconfig falls back

class ZTLabelTest : public ::testing::Test {
protected:
    ZTAutoreleasePool pool;
    GameHarness harness;
};

// textSize builds a texture from the same text, font and size through the three-argument
// initWithString; the cast selects that overload. It returns CGSizeZero when no texture is made.
// Because the expected size comes from the same rasterizer, comparisons hold whichever fallback
// font is used.
CGSize textSize(const std::string& text, float size)
{
    Ref<ZTTexture2D> t = ztMake<ZTTexture2D>(
        static_cast<bool (ZTTexture2D::*)(const std::string&, const std::string&, float)>(&ZTTexture2D::initWithString),
        text, kFont, size);
    return t ? t->contentSize() : CGSizeZero;
}

TEST_F(ZTLabelTest, AFreeLabelHasTheSizeOfItsText)
{
    ZTLabel* label = ZTLabel::labelWithString("Score 1200", kFont, 14);
    ASSERT_NE(label, nullptr);
    const CGSize expected = textSize("Score 1200", 14);
    EXPECT_GT(expected.width, 0);
    EXPECT_EQ(label->contentSize(), expected);
    // The texture rect is the whole rendered text from the origin.
    EXPECT_EQ(label->textureRect(), (CGRect{CGPointZero, expected}));
    EXPECT_EQ(label->alignment(), kZTTextAlignmentLeft);
    EXPECT_EQ(label->dimensions(), CGSizeZero);
    EXPECT_EQ(label->anchorPoint(), (CGPoint{0.5f, 0.5f}));
    // Longer text gives a wider label, so the free size follows the text.
    EXPECT_GT(ZTLabel::labelWithString("Score 1200 and more", kFont, 14)->contentSize().width, expected.width);
}

TEST_F(ZTLabelTest, ABoxedLabelHasTheSizeOfItsBoxWhateverTheText)
{
    for (const char* text : {"Hi", "A much longer line of text than the box is wide, wrapped"}) {
        // Both the short text and the long, wrapping text keep the 300 x 20 box as the content
        // size.
        ZTLabel* label = ZTLabel::labelWithString(text, {300, 20}, kZTTextAlignmentRight, kFont, 13);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->contentSize(), (CGSize{300, 20})) << text;
        EXPECT_EQ(label->alignment(), kZTTextAlignmentRight);
    }
    // One side 0 is still a box.
    ZTLabel* tall = ZTLabel::labelWithString("Hi", {0, 40}, kZTTextAlignmentLeft, kFont, 13);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->contentSize().height, 40);
}

TEST_F(ZTLabelTest, EveryNewTextIsANewTextureHeldOnlyByTheSprite)
{
    ZTLabel* label = ZTLabel::labelWithString("Same", kFont, 14);
    ASSERT_NE(label, nullptr);
    Ref<ZTTexture2D> first(label->texture(), kZTRetain);
    // There are two references: the label's sprite and `first`.
    EXPECT_EQ(first->retainCount(), 2u);
    // Setting the same text again still renders a new texture. The old one is left with only
    // `first`, and the new one has only the sprite.
    label->setString("Same");
    EXPECT_NE(label->texture(), first.get());
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(label->texture()->retainCount(), 1u);
}

TEST_F(ZTLabelTest, EmptyTextShowsNothingAndTheLabelStaysUsable)
{
    ZTLabel* free = ZTLabel::labelWithString("", kFont, 14);
    ASSERT_NE(free, nullptr);
    // Empty text makes no texture at all, so the free size is zero. The boxed label keeps its box.
    EXPECT_EQ(free->texture(), nullptr);
    EXPECT_EQ(free->contentSize(), CGSizeZero);
    ZTLabel* boxed = ZTLabel::labelWithString("", {300, 20}, kZTTextAlignmentLeft, kFont, 14);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->contentSize(), (CGSize{300, 20}));
    free->setString("Back");
    EXPECT_EQ(free->contentSize(), textSize("Back", 14));
    free->setString("");
    EXPECT_EQ(free->contentSize(), CGSizeZero);

    ZTScene* scene = ZTScene::node();
    boxed->setPosition({240, 160});
    scene->addChild(boxed);
    // The box spans x 90 to 390 around the position. The samples at its left, middle and right are
    // all black, so the empty label draws nothing.
    harness.run(scene);
    for (float x : {100.0f, 240.0f, 380.0f}) {
        const ztColor4B p = harness.pixelAt(x, 160);
        EXPECT_EQ(int(p.r) + p.g + p.b, 0) << x;
    }
}

TEST_F(ZTLabelTest, PlainInitRaisesItsNamedError)
{
    // kZTAdopt takes the reference from new without adding one.
    Ref<ZTLabel> label(new ZTLabel, kZTAdopt);
    try {
        (void)label->init();
        FAIL() << "init returned";
    } catch (const ZTException& e) {
        // The name and the reason text are checked exactly, including the spelling of the reason.
        EXPECT_EQ(e.name(), "LabelInit");
        EXPECT_EQ(e.reason(), "Use initWithString:dimensions:aligment:fontName:font instead");
    }
}

TEST_F(ZTLabelTest, DescribesItsFont)
{
    ZTLabel* label = ZTLabel::labelWithString("x", kFont, 13);
    ASSERT_NE(label, nullptr);
    // The requested font name is printed even though a fallback renders. The size is printed with
    // one decimal, so 13 shows as 13.0.
    EXPECT_EQ(label->description(), ztFormat("<ZTLabel = %08X | FontName = Verdana, FontSize = 13.0>",
                                             unsigned(reinterpret_cast<uintptr_t>(label))));
}

TEST_F(ZTLabelTest, ALabelIsSeenInsideItsRectangleOnly)
{
    ZTScene* scene = ZTScene::node();
    ZTLabel* label = ZTLabel::labelWithString("MMMM", kFont, 40);
    ASSERT_NE(label, nullptr);
    label->setPosition({240, 160});
    scene->addChild(label);
    harness.run(scene);
    const CGSize size = label->contentSize();
    int lit = 0;
    // This samples every second pixel inside the label's rect and counts near-white ones. More
    // than 20 means the text was drawn.
    for (float y = 160 - size.height / 2; y < 160 + size.height / 2; y += 2)
        for (float x = 240 - size.width / 2; x < 240 + size.width / 2; x += 2) {
            const ztColor4B p = harness.pixelAt(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++lit;
        }
    EXPECT_GT(lit, 20);
    // Points one full height above, one full width left, and near the corner are black.
    for (CGPoint outside : {CGPoint{240, 160 + size.height}, CGPoint{240 - size.width, 160}, CGPoint{20, 20}}) {
        const ztColor4B p = harness.pixelAt(outside.x, outside.y);
        EXPECT_EQ(int(p.r) + p.g + p.b, 0) << outside.x << ", " << outside.y;
    }
}

}  // namespace
