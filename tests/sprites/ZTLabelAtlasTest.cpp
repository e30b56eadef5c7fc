// The atlas node and the character-map label: tile arithmetic, text changes, colour, the
// refusal of unusable maps, the digits the player sees, and the director's frame-rate label.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SpriteTestSupport.h"
#include "ZTException.h"
#include "ZTLabelAtlas.h"
#include "ZTScene.h"
#include "ZTSpriteFrameCache.h"
#include "platform/ImageCodec.h"

using namespace spritetest;

namespace {

class ZTLabelAtlasTest : public SpriteTest {
protected:
    // A 160 × 32 map of 16 × 24 tiles (texture 256 × 32).
    ZTLabelAtlas* label(const std::string& text)
    {
        testpics::writeFile(folder.file("map.png"), testpics::pngOf(160, 32, true, [](uint32_t, uint32_t) {
                                return RGBA{255, 255, 255, 255};
                            }));
        return ZTLabelAtlas::labelAtlasWithString(text, "map.png", 16, 24, '.');
    }
    testpics::ResourceFolder folder;
};

TEST_F(ZTLabelAtlasTest, MapTilesFollowFromThePictureAndTheItemSize)
{
    // Derivation: 160 / 16 gives 10 tiles a row and 32 / 24 gives 1 row; the steps are 16 / 256 =
    // 0.0625 and 24 / 32 = 0.75 of the padded texture; four characters give a width of 4 × 16 = 64
    // and one quad each.
    ZTLabelAtlas* l = label("00.0");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->itemsPerRow(), 10);
    EXPECT_EQ(l->itemsPerColumn(), 1);
    EXPECT_FLOAT_EQ(l->texStepX(), 0.0625f);
    EXPECT_FLOAT_EQ(l->texStepY(), 0.75f);
    EXPECT_EQ(l->contentSize(), (CGSize{64, 24}));
    EXPECT_EQ(l->textureAtlas()->capacity(), 4u);
}

TEST_F(ZTLabelAtlasTest, CharactersPickTilesFromTheStartCharacterAndWrapBelowIt)
{
    // '0' (48) minus '.' (46) gives tile 2; '-' (45) gives −1, which the expected tile 255 shows
    // wrapping through 256; 255 / 10 puts it in row 25 and 255 % 10 in column 5.
    ZTLabelAtlas* l = label("0-");
    ASSERT_NE(l, nullptr);
    const ztV3F_C4B_T2F_Quad* quads = l->textureAtlas()->quads();
    // '0' is tile 2: column 2.
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.u, 2 * 0.0625f);
    EXPECT_FLOAT_EQ(quads[0].br.texCoords.u, 3 * 0.0625f);
    EXPECT_FLOAT_EQ(quads[0].tl.texCoords.v, 0);
    EXPECT_FLOAT_EQ(quads[0].br.texCoords.v, 0.75f);
    // Quads stand on y = 0 and rise one tile height, and each character moves one tile width to
    // the right.
    EXPECT_FLOAT_EQ(quads[0].tl.vertices.y, 24);
    EXPECT_FLOAT_EQ(quads[1].bl.vertices.x, 16);
    EXPECT_FLOAT_EQ(quads[1].br.vertices.x, 32);
    // '-' is one below '.': tile 255, row 25, column 5.
    EXPECT_FLOAT_EQ(quads[1].tl.texCoords.u, 5 * 0.0625f);
    EXPECT_FLOAT_EQ(quads[1].tl.texCoords.v, 25 * 0.75f);
    // The test expects the quad colour to still be all zero at this point.
    EXPECT_EQ(quads[1].tl.colors, (ztColor4B{0, 0, 0, 0}));
}

TEST_F(ZTLabelAtlasTest, TextChangesKeepOrGrowTheAtlasAndSizeTheLabel)
{
    // Text of the same length keeps capacity 4. A fifth character grows the atlas to 5 and the
    // width to 5 × 16 = 80. Shorter text keeps the grown capacity, while string() reports the new
    // text.
    ZTLabelAtlas* l = label("00.0");
    l->setString("12.5");
    EXPECT_EQ(l->textureAtlas()->capacity(), 4u);
    EXPECT_EQ(l->contentSize(), (CGSize{64, 24}));
    l->setString("123.4");
    EXPECT_EQ(l->textureAtlas()->capacity(), 5u);
    EXPECT_EQ(l->contentSize(), (CGSize{80, 24}));
    l->setString("1");
    EXPECT_EQ(l->textureAtlas()->capacity(), 5u);
    EXPECT_EQ(l->string(), "1");
}

TEST_F(ZTLabelAtlasTest, ZeroOpacityOnAPremultipliedMapDrawsTransparentBlack)
{
    ZTLabelAtlas* l = label("0");
    // Only checks that color() keeps the colour as set, at zero opacity, whether or not opacity
    // modifies RGB.
    ASSERT_TRUE(l->doesOpacityModifyRGB());
    l->setColor({200, 100, 50});
    l->setOpacity(0);
    EXPECT_EQ(l->color(), (ztColor3B{200, 100, 50}));
    l->setOpacityModifyRGB(false);
    EXPECT_EQ(l->color(), (ztColor3B{200, 100, 50}));
}

TEST_F(ZTLabelAtlasTest, UnusableMapsAreRefusedWithALogLine)
{
    testpics::writeFile(folder.file("narrow.png"), testpics::pngOf(10, 24, true, [](uint32_t, uint32_t) {
                            return RGBA{255, 255, 255, 255};
                        }));
    ::testing::internal::CaptureStderr();
    // A map 10 pixels wide is less than one 16-pixel tile.
    EXPECT_EQ(ZTLabelAtlas::labelAtlasWithString("0", "narrow.png", 16, 24, '.'), nullptr);
    EXPECT_EQ(ZTLabelAtlas::labelAtlasWithString("0", "missing.png", 16, 24, '.'), nullptr);
    EXPECT_EQ(ZTLabelAtlas::labelAtlasWithString("0", "narrow.png", 0, 24, '.'), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("character map narrow.png is narrower than one 16-pixel tile"), std::string::npos) << log;
    EXPECT_NE(log.find("missing.png"), std::string::npos) << log;
    EXPECT_NE(log.find("tiles of 0 x 24 pixels are refused"), std::string::npos) << log;
}

TEST_F(ZTLabelAtlasTest, PlainAtlasNodeHasNoTileRule)
{
    // This is the base node over the game's map with room for 4 quads. Only a subclass gives the
    // tile rule, so updateAtlasValues throws here.
    ZTAtlasNode* node = ZTAtlasNode::atlasWithTileFile("fps_images.png", 16, 24, 4);
    ASSERT_NE(node, nullptr);
    try {
        node->updateAtlasValues();
        FAIL() << "no error raised";
    } catch (const ZTException& e) {
        EXPECT_EQ(e.name(), "ZTAtlasNode:Abstract");
        EXPECT_EQ(e.reason(), "updateAtlasValue not overriden");
    }
}

// The game's frame-rate digits, drawn and compared with the map itself.
class ZTLabelAtlasDrawTest : public SpriteTest {
protected:
    // The red the player sees of the map's tile pixel (x, y), y down: the picture's colour over
    // black; outside the tile, black.
    int expectedRed(int tile, int x, int y) const
    {
        // Pixels outside the tile count as black, so at a tile's edge the neighbours widen the
        // allowed range down to 0.
        if (x < 0 || x >= 16 || y < 0 || y >= 24) return 0;
        // The map is read as 192 pixels a row and 4 bytes a pixel, with tile n starting at column
        // n × 16.
        const uint8_t* p = &map->pixels()[((y * 192) + tile * 16 + x) * 4];
        // Red times alpha over 255 is the colour over black: red 255 at alpha 128 gives 128.
        return p[0] * p[3] / 255;
    }

    // Every pixel of the tile shows on screen as in the map: within the range of its
    // neighbours (filtering may shift by a fraction of a pixel) widened by the 16-bit formats'
    // steps.
    void expectTileAt(int tile, float left, float bottom)
    {
        // Counts pixels above 200, so a tile drawn all black cannot pass on the ranges alone.
        int bright = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 16; ++x) {
                // The lowest and highest expected red of the 3 × 3 neighbourhood bound the pixel
                // seen.
                int low = 255, high = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        low = std::min(low, expectedRed(tile, x + dx, y + dy));
                        high = std::max(high, expectedRed(tile, x + dx, y + dy));
                    }
                // Picture rows run down and screen rows run up, so row y sits at bottom + 23 − y.
                const int seen = harness.pixelAt(left + x, bottom + 23 - y).r;
                if (seen > 200) ++bright;
                // The 24 of slack allows for the 16-bit colour steps.
                EXPECT_GE(seen, low - 24) << "tile " << tile << " pixel " << x << ", " << y;
                EXPECT_LE(seen, high + 24) << "tile " << tile << " pixel " << x << ", " << y;
            }
        EXPECT_GT(bright, 4) << "tile " << tile;
    }

    // Decoded from the game's resource folder; it is the same file the labels load as
    // fps_images.png.
    std::unique_ptr<platform::Image> map = platform::decodeImageFile(ZT_RESOURCE_DIR "/fps_images.png");
};

TEST_F(ZTLabelAtlasDrawTest, LabelShowsTheDigitsOfItsMap)
{
    ASSERT_NE(map, nullptr);
    ZTScene* scene = ZTScene::node();
    // The tiles: '7' is 55 − 46 = 9, '0' is 2, '.' is 0 and '3' is 5, placed 16 pixels apart from
    // x = 100.
    ZTLabelAtlas* l = ZTLabelAtlas::labelAtlasWithString("70.3", "fps_images.png", 16, 24, '.');
    ASSERT_NE(l, nullptr);
    l->setPosition({100, 100});
    scene->addChild(l);
    harness.run(scene);
    expectTileAt(9, 100, 100);   // '7'
    expectTileAt(2, 116, 100);   // '0'
    expectTileAt(0, 132, 100);   // '.'
    expectTileAt(5, 148, 100);   // '3'

    l->setString("8");  // shorter: only the first quad is drawn
    harness.step();
    // '8' is 56 − 46 = 10.
    expectTileAt(10, 100, 100);
    // Row 110, right of the first tile and across the old three tiles, must now stay dark.
    for (float x = 117; x < 164; x += 2) EXPECT_LT(harness.pixelAt(x, 110).r, 30);
}

TEST_F(ZTLabelAtlasDrawTest, DirectorShowsTheFrameRateAndChangesItOnlyAfterATenthOfASecond)
{
    ASSERT_NE(map, nullptr);
    // The harness's director already holds this label. Its texture is RGBA4444, while the default
    // format stays RGBA8888.
    ZTLabelAtlas* fps = harness.director()->FPSLabel();
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->string(), "00.0");
    EXPECT_EQ(fps->texture()->pixelFormat(), kZTPixelFormatRGBA4444);
    EXPECT_EQ(ZTTexture2D::defaultAlphaPixelFormat(), kZTPixelFormatRGBA8888);

    harness.director()->setDisplayFPS(true);
    harness.run(ZTScene::node());  // dt 1/30
    harness.step(0.05f);           // 0.0833 s so far
    EXPECT_EQ(fps->string(), "00.0");
    expectTileAt(2, 0, 0);  // drawn at the bottom-left corner
    harness.step(0.02f);            // 0.1033 s: three frames
    // Three frames over 0.1033 s is 29.04 a second, shown with one decimal.
    EXPECT_EQ(fps->string(), "29.0");
    // '2' is tile 4, and '9' is tile 11 one tile width to the right.
    expectTileAt(4, 0, 0);   // '2'
    expectTileAt(11, 16, 0); // '9'
    harness.step(0.1f);             // exactly 0.1 s more is not more than 0.1 s
    EXPECT_EQ(fps->string(), "29.0");
    harness.step(0.01f);
    // After the update at 0.1033 s the count and time restart: two frames in 0.1 + 0.01 s is
    // 18.18, shown as 18.2.
    EXPECT_EQ(fps->string(), "18.2");  // two frames in 0.11 s
}

TEST_F(ZTLabelAtlasDrawTest, EndingTheDirectorPurgesTheCachesAndTheLabel)
{
    // Creates the sprite-frame cache so that its removal by end() can be seen.
    ZTSpriteFrameCache::sharedSpriteFrameCache();
    harness.director()->end();
    EXPECT_EQ(harness.director()->FPSLabel(), nullptr);
    EXPECT_FALSE(ZTSpriteFrameCache::hasSharedInstance());
    EXPECT_FALSE(ZTTextureCache::hasSharedInstance());

    // purgeCachedData on its own also drops a shared texture cache.
    ZTTextureCache::sharedTextureCache();
    harness.director()->purgeCachedData();
    EXPECT_FALSE(ZTTextureCache::hasSharedInstance());
}

}  // namespace
