// Bitmap-font labels: glyph layout, kerning, child reuse, colour and opacity, what is seen.
#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "ZTAutoreleasePool.h"
#include "ZTBitmapFontAtlas.h"
#include "ZTScene.h"
#include "ZTSprite.h"
#include "ZTTextureCache.h"
#include "platform/ResourceBundle.h"
#include "support/GameHarness.h"

namespace {

using namespace fonttest;

// Each test gets a 32 x 16 page and two fonts that differ only by the kerning of the pair (A, V).
class ZTBitmapFontAtlasTest : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        // The page: A's glyph red, V's green, the rest clear.
        testpics::writeFile(folder.file("av.png"), testpics::pngOf(32, 16, true, [](uint32_t x, uint32_t y) {
                                // A's rectangle (0, 0, 10, 12) is red and V's (12, 0, 8, 12) is
                                // green, matching the char lines of avFont.
                                if (y < 12 && x < 10) return testpics::RGBA{255, 0, 0, 255};
                                if (y < 12 && x >= 12 && x < 20) return testpics::RGBA{0, 255, 0, 255};
                                return testpics::RGBA{0, 0, 0, 0};
                            }));
        write("av.fnt", avFont(true));
        write("av-plain.fnt", avFont(false));
    }
    void TearDown() override
    {
        FontTest::TearDown();
        // Pages loaded by labels stay in the shared texture cache. Purging it makes the next test
        // read its own page of the same name afresh.
        ZTTextureCache::purgeSharedTextureCache();
    }

    static ZTSprite* glyphSprite(ZTBitmapFontAtlas* label, int index)
    {
        // Each glyph sprite is tagged with the index of its character in the text.
        return static_cast<ZTSprite*>(label->getChildByTag(index));
    }

    ZTAutoreleasePool pool;
};

TEST_F(ZTBitmapFontAtlasTest, LaysGlyphsOutWithOffsetsAdvancesAndKerning)
{
    const struct {
        const char* font;
        float vX;
        float width;
    } cases[] = {{"av.fnt", 13, 19}, {"av-plain.fnt", 15, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString("AV", c.font);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(glyphSprite(label, 0)->position(), (CGPoint{6, 12}));
        EXPECT_EQ(glyphSprite(label, 1)->position(), (CGPoint{c.vX, 12}));
        EXPECT_EQ(glyphSprite(label, 0)->textureRect(), (CGRect{{0, 0}, {10, 12}}));
        EXPECT_EQ(glyphSprite(label, 1)->textureRect(), (CGRect{{12, 0}, {8, 12}}));
        EXPECT_EQ(label->contentSize(), (CGSize{c.width, 20}));
        EXPECT_EQ(label->anchorPoint(), (CGPoint{0.5f, 0.5f}));
    }
}

TEST_F(ZTBitmapFontAtlasTest, KerningMovesEveryLaterCharacter)
{
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString("AVA", "av.fnt");
    ASSERT_NE(label, nullptr);
    // A after V is not kerned, but stands 2 further left than without the (A, V) pair.
    EXPECT_EQ(glyphSprite(label, 2)->position().x, 19 + 1 + 5);
    EXPECT_EQ(label->kerningAmountForFirst('A', 'V'), -2);
    EXPECT_EQ(label->kerningAmountForFirst('V', 'A'), 0);
    // A character the font lacks gives 0 kerning.
    EXPECT_EQ(label->kerningAmountForFirst(0xFFFF, 'A'), 0);
}

TEST_F(ZTBitmapFontAtlasTest, AdvancesAndKerningAtTheirBoundAddUpWithoutOverflow)
{
    // The largest values a font may hold; values past them would not be read at all.
    const std::string big = std::to_string(kZTBitmapFontMaxValue);
    write("wide.fnt", "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1\npage id=0 file=\"av.png\"\n"
                      "char id=65 x=0 y=0 width=10 height=12 xoffset=" + big + " yoffset=0 xadvance=" + big + "\n"
                      "kerning first=65 second=65 amount=" + big + "\n");
    // Past 32 bits of pen position: 16384 steps of two bounds each.
    const std::string text(16400, 'A');
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString(text, "wide.fnt");
    ASSERT_NE(label, nullptr);
    // Each character moves the pen by its advance plus the kerning of the pair (A, A), both at the
    // bound.
    const double step = 2.0 * kZTBitmapFontMaxValue;
    const double last = double(text.size() - 1);
    EXPECT_FLOAT_EQ(glyphSprite(label, int(text.size()) - 1)->position().x,
                    float(last * step + kZTBitmapFontMaxValue + 5));
    // The position has passed INT32_MAX, so the pen must not be summed in a 32-bit int, which
    // would wrap.
    EXPECT_GT(glyphSprite(label, int(text.size()) - 1)->position().x, float(INT32_MAX));

    // A font claiming the largest int as advance and kerning: its glyph is not read, and the
    // text lays out as characters without glyphs.
    const std::string most = std::to_string(INT32_MAX);
    write("huge.fnt", "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1\npage id=0 file=\"av.png\"\n"
                      "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=" + most + "\n"
                      "kerning first=65 second=65 amount=" + most + "\n");
    ZTBitmapFontAtlas* huge = ZTBitmapFontAtlas::bitmapFontAtlasWithString("AAA", "huge.fnt");
    ASSERT_NE(huge, nullptr);
    // With the glyph unread, each character adds nothing, so the third one still stands at pen 0.
    EXPECT_EQ(glyphSprite(huge, 2)->position().x, 0);
    EXPECT_EQ(huge->contentSize().width, 0);
}

TEST_F(ZTBitmapFontAtlasTest, AShorterTextHidesTheSurplusSpritesAndALongerOneReusesThem)
{
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString("AVAVA", "av.fnt");
    ASSERT_NE(label, nullptr);
    ZTSprite* third = glyphSprite(label, 2);
    // Shrinking the text keeps all five children and only hides the four it no longer needs.
    label->setString("V");
    ASSERT_EQ(label->children()->count(), 5u);
    EXPECT_TRUE(glyphSprite(label, 0)->visible());
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(glyphSprite(label, i)->visible()) << i;
    // "V" alone measures V's advance, 10.
    EXPECT_EQ(label->contentSize(), (CGSize{10, 20}));
    label->setString("AVAVAV");
    EXPECT_EQ(label->children()->count(), 6u);
    // Growing the text reuses the existing sprite at index 2 rather than making a new one.
    EXPECT_EQ(glyphSprite(label, 2), third);
    EXPECT_TRUE(third->visible());
}

TEST_F(ZTBitmapFontAtlasTest, ACharacterWithoutAGlyphHasNoRectangleAndNoAdvance)
{
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString("A\nA", "av.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(glyphSprite(label, 1)->textureRect().size, CGSizeZero);
    // The newline has no glyph in av.fnt, so the width is just two A advances: 11 + 11 = 22.
    EXPECT_EQ(label->contentSize().width, 22);
}

TEST_F(ZTBitmapFontAtlasTest, TheEmptyTextMeasuresNothing)
{
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString("", "av.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->contentSize(), CGSizeZero);
    label->setString("AV");
    // The same 19 as the kerned "AV" built directly.
    EXPECT_EQ(label->contentSize(), (CGSize{19, 20}));
}

TEST_F(ZTBitmapFontAtlasTest, ColourAndOpacityReachEveryCharacter)
{
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString("AV", "av.fnt");
    ASSERT_NE(label, nullptr);
    // Turned off first, so each sprite's colour can be compared exactly with the value set.
    label->setOpacityModifyRGB(false);
    label->setColor({10, 20, 30});
    label->setOpacity(128);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(glyphSprite(label, i)->color(), (ztColor3B{10, 20, 30}));
        EXPECT_EQ(glyphSprite(label, i)->opacity(), 128);
        EXPECT_FALSE(glyphSprite(label, i)->doesOpacityModifyRGB());
    }
    // New characters take the label's opacity too.
    label->setString("AVAV");
    EXPECT_EQ(glyphSprite(label, 3)->opacity(), 128);
    EXPECT_EQ(glyphSprite(label, 3)->color(), (ztColor3B{10, 20, 30}));
    EXPECT_EQ(label->opacity(), 128);
    EXPECT_EQ(label->color(), (ztColor3B{10, 20, 30}));
}

TEST_F(ZTBitmapFontAtlasTest, OnlyANewAnchorPointLaysTheTextOutAgain)
{
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString("AV", "av.fnt");
    ASSERT_NE(label, nullptr);
    glyphSprite(label, 0)->setPosition({50, 50});
    // This anchor equals the current one, so no new layout runs and the moved sprite stays at (50,
    // 50).
    label->setAnchorPoint({0.5f, 0.5f});
    EXPECT_EQ(glyphSprite(label, 0)->position(), (CGPoint{50, 50}));
    label->setAnchorPoint({0, 0});
    // A different anchor runs the layout again, which puts A back at its computed (6, 12).
    EXPECT_EQ(glyphSprite(label, 0)->position(), (CGPoint{6, 12}));
    EXPECT_EQ(label->anchorPointInPixels(), CGPointZero);
}

TEST_F(ZTBitmapFontAtlasTest, CharactersBeyondTheTableAssert)
{
    // Multibyte text reaching past the font's character table aborts with this message.
    EXPECT_DEATH((void)ZTBitmapFontAtlas::bitmapFontAtlasWithString("A\xE2\x82\xAC", "av.fnt"),
                 "BitmapFontAtlas: character outside bounds");
}

TEST_F(ZTBitmapFontAtlasTest, RefusedFontsAndMissingPagesGiveNoLabel)
{
    // A font declaring two pages and giving no page line is refused.
    write("pages.fnt", "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=2\n");
    EXPECT_EQ(ZTBitmapFontAtlas::bitmapFontAtlasWithString("A", "pages.fnt"), nullptr);
    // The font reads, but its page file does not exist.
    write("nopage.fnt", avFont(false, "gone.png"));
    EXPECT_EQ(ZTBitmapFontAtlas::bitmapFontAtlasWithString("A", "nopage.fnt"), nullptr);
    EXPECT_EQ(ZTBitmapFontAtlas::bitmapFontAtlasWithString("A", "missing.fnt"), nullptr);
}

TEST_F(ZTBitmapFontAtlasTest, AGlyphReachingAboveTheLineIsPlacedAboveIt)
{
    write("high.fnt", "common lineHeight=4 base=3 scaleW=32 scaleH=16 pages=1\npage id=0 file=\"av.png\"\n"
                      "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=10 xadvance=11\n");
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString("A", "high.fnt");
    ASSERT_NE(label, nullptr);
    // The same formula as for A above, lineHeight 4 - yoffset 10 - half height 6, gives -12;
    // nothing clamps it.
    EXPECT_EQ(glyphSprite(label, 0)->position().y, 4 - 10 - 6);
}

TEST_F(ZTBitmapFontAtlasTest, LabelsKeepTheirFontThroughACachePurge)
{
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString("AV", "av.fnt");
    ASSERT_NE(label, nullptr);
    // The label keeps its configuration. After the purge a fresh load returns a different one, yet
    // "VA" still lays out as V's advance 10 + A's 11 = 21.
    ZTBitmapFontConfiguration* config = label->configuration();
    ZTBitmapFontAtlas::purgeCachedData();
    EXPECT_NE(FNTConfigLoadFile("av.fnt"), config);
    label->setString("VA");
    EXPECT_EQ(label->contentSize(), (CGSize{21, 20}));
}

TEST_F(ZTBitmapFontAtlasTest, TheGamesTimerFontAdvancesThirteenPerDigit)
{
    // Resources are looked up in the game's own resource folder instead of the scratch folder.
    platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString("0123", "StatBar_Timer_Font.fnt");
    ASSERT_NE(label, nullptr);
    // Four digits at 13 each give 52.
    EXPECT_EQ(label->contentSize(), (CGSize{52, 20}));
    EXPECT_EQ(glyphSprite(label, 0)->position().x, -2 + 8);
}

// Drawn by the director on the game's view, as the player sees it.
class ZTBitmapFontAtlasSeenTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        FNTConfigRemoveCache();
        ZTTextureCache::purgeSharedTextureCache();
    }
    ZTAutoreleasePool pool;
    GameHarness harness;
    testpics::ResourceFolder folder;
};

TEST_F(ZTBitmapFontAtlasSeenTest, ALabelIsSeenWithItsGlyphsColours)
{
    testpics::writeFile(folder.file("av.png"), testpics::pngOf(32, 16, true, [](uint32_t x, uint32_t y) {
                            if (y < 12 && x < 10) return testpics::RGBA{255, 0, 0, 255};
                            if (y < 12 && x >= 12 && x < 20) return testpics::RGBA{0, 255, 0, 255};
                            return testpics::RGBA{0, 0, 0, 0};
                        }));
    std::ofstream(folder.file("av.fnt"), std::ios::binary) << avFont(false);
    ZTScene* scene = ZTScene::node();
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString("AV", "av.fnt");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint({0, 0});
    label->setPosition({100, 100});
    scene->addChild(label);
    harness.run(scene);
    // A covers x 101 .. 111 and y 106 .. 118; V covers x 111 .. 119.
    const ztColor4B a = harness.pixelAt(106, 112);
    const ztColor4B v = harness.pixelAt(115, 112);
    // The thresholds leave room for filtering at the glyph edges instead of demanding exact
    // channel values.
    EXPECT_GT(a.r, 200);
    EXPECT_LT(a.g, 50);
    EXPECT_GT(v.g, 200);
    EXPECT_LT(v.r, 50);
    const ztColor4B below = harness.pixelAt(106, 103);
    // This point lies below A's glyph, where the background must read pure black.
    EXPECT_EQ(int(below.r) + below.g + below.b, 0);
}

}  // namespace
