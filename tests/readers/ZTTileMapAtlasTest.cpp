// The TGA tile map: cells to quads, tile numbers to texture rectangles, reading and retiling,
// refused maps and positions, and the tiles a player sees.
#include <gtest/gtest.h>

#include <string>

#include "ReaderTestSupport.h"
#include "ZTAutoreleasePool.h"
#include "ZTScheduler.h"
#include "ZTTextureCache.h"
#include "ZTTileMapAtlas.h"
#include "support/GLTest.h"
#include "textures/TestPictures.h"

namespace {

using readertest::TGAFile;
using testpics::RGBA;

// Tile n of the 64 x 16 tile image (8 x 8 tiles, 8 per row) is filled with this colour.
RGBA tileColour(uint32_t n) { return {uint8_t(n * 20), uint8_t(255 - n * 20), uint8_t(n % 2 ? 255 : 0), 255}; }

// Fixture on a GL context: writes the tile image into a fresh folder before each test and purges
// the shared texture cache and scheduler after it, so their shared state does not carry into the
// next test.
class ZTTileMapAtlasTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // Pixel (x, y) takes the colour of tile y / 8 * 8 + x / 8, so (20, 10) lies in tile 1 * 8
        // + 2 = 10.
        testpics::writeFile(folder.file("tiles.png"), testpics::pngOf(64, 16, false, [](uint32_t x, uint32_t y) {
                                return tileColour(y / 8 * 8 + x / 8);
                            }));
    }
    void TearDown() override
    {
        ZTTextureCache::purgeSharedTextureCache();
        ZTScheduler::purgeSharedScheduler();
    }

    // A map of red values given row by row from the bottom, green 7 and blue 9 everywhere.
    ZTTileMapAtlas* map(uint16_t width, uint16_t height, const std::vector<uint8_t>& reds, uint8_t depth = 24,
                        uint8_t type = 2)
    {
        // 24-bit cells are written blue 9, green 7, then the red value, in TGA's blue-first byte
        // order; other depths repeat the red value in each of (depth + 7) / 8 bytes, giving 2
        // bytes for 15 and 16 and 4 for 32. The map then loads with 8 x 8 tiles.
        TGAFile file{.type = type, .depth = depth, .width = width, .height = height};
        for (uint8_t red : reds) {
            if (depth == 24) file.pixels.insert(file.pixels.end(), {9, 7, red});
            else file.pixels.insert(file.pixels.end(), size_t(depth + 7) / 8, red);
        }
        testpics::writeFile(folder.file("map.tga"), file.bytes());
        return ZTTileMapAtlas::tileMapAtlasWithTileFile("tiles.png", "map.tga", 8, 8);
    }

    // A 3 x 2 map: row 0 holds 1, 0, 2 and row 1 0, 0, 10 (tile 10 is column 2 of row 1).
    ZTTileMapAtlas* threeByTwo() { return map(3, 2, {1, 0, 2, 0, 0, 10}); }

    // Folder the files are written into; the atlas finds tiles.png and map.tga there by their bare
    // names.
    testpics::ResourceFolder folder;
    // Holds the autoreleased atlases the tests get back, keeping them alive until the fixture
    // ends.
    ZTAutoreleasePool pool;
};

void expectCorner(const ztV3F_C4B_T2F& corner, float x, float y)
{
    EXPECT_EQ(corner.vertices.x, x);
    EXPECT_EQ(corner.vertices.y, y);
    EXPECT_EQ(corner.vertices.z, 0);
}

// Corners step by the 8-point tile; the texture rectangle runs from (u, v) at top-left to (u +
// 0.125, v + 0.5) at bottom-right, since a tile is 8 / 64 of the image wide and 8 / 16 high.
void expectQuad(const ztV3F_C4B_T2F_Quad& q, float x, float y, float u, float v)
{
    expectCorner(q.bl, x, y);
    expectCorner(q.br, x + 8, y);
    expectCorner(q.tl, x, y + 8);
    expectCorner(q.tr, x + 8, y + 8);
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, u);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, v);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, u + 0.125f);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, v + 0.5f);
}

// Only cells with a nonzero red get a quad, so 3 of 6; 64 / 8 gives 8 tiles per row; the content
// is 3 * 8 by 2 * 8 = 24 x 16. Quads follow the cells column by column, so cell (2, 0) comes
// before (2, 1). Tile 10 sits at column 10 % 8 = 2, row 10 / 8 = 1, giving u = 0.25 and v = 0.5.
TEST_F(ZTTileMapAtlasTest, ThreeByTwoMapPlacesItsTilesColumnByColumn)
{
    ZTTileMapAtlas* m = threeByTwo();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->itemsToRender(), 3);
    EXPECT_EQ(m->itemsPerRow(), 8);
    EXPECT_EQ(m->textureAtlas()->capacity(), 3u);
    EXPECT_EQ(m->contentSize(), (CGSize{24, 16}));
    const ztV3F_C4B_T2F_Quad* quads = m->textureAtlas()->quads();
    expectQuad(quads[0], 0, 0, 0.125f, 0);   // cell (0, 0), tile 1
    expectQuad(quads[1], 16, 0, 0.25f, 0);   // cell (2, 0), tile 2
    expectQuad(quads[2], 16, 8, 0.25f, 0.5f);  // cell (2, 1), tile 10: column 2 of row 1
}

TEST_F(ZTTileMapAtlasTest, CellsReadBackAndRetileInPlace)
{
    ZTTileMapAtlas* m = threeByTwo();
    ASSERT_NE(m, nullptr);
    // tileAt gives back the whole stored colour: the red tile number with the helper's green 7 and
    // blue 9, empty cells included.
    EXPECT_EQ(m->tileAt({2, 1}), (ztColor3B{10, 7, 9}));
    EXPECT_EQ(m->tileAt({1, 0}), (ztColor3B{0, 7, 9}));

    // Retiling rewrites the cell's existing quad, index 1 here, to tile 3 at u = 3 * 0.125 =
    // 0.375.
    m->setTile({3, 4, 5}, {2, 0});
    EXPECT_EQ(m->tileAt({2, 0}), (ztColor3B{3, 4, 5}));
    expectQuad(m->textureAtlas()->quads()[1], 16, 0, 0.375f, 0);

    // An empty cell has no quad and stays empty.
    m->setTile({4, 4, 4}, {1, 1});
    EXPECT_EQ(m->tileAt({1, 1}), (ztColor3B{0, 7, 9}));
    EXPECT_EQ(m->textureAtlas()->totalQuads(), 3u);
}

// Moved to (8, 16), cell (c, r) starts at x 8 + 8c and y 16 + 8r: (12, 20) is cell (0, 0), (28,
// 20) cell (2, 0) and (28, 28) cell (2, 1), while (20, 20) and (12, 28) fall in the empty cells
// (1, 0) and (0, 1) and stay clear.
TEST_F(ZTTileMapAtlasTest, DrawsEachTileInItsCell)
{
    ZTTileMapAtlas* m = threeByTwo();
    ASSERT_NE(m, nullptr);
    m->setPosition({8, 16});
    m->visit();
    auto rgba = [](RGBA c) { return ztColor4B{c.r, c.g, c.b, c.a}; };
    EXPECT_EQ(gl->readPixel(12, 20), rgba(tileColour(1)));
    EXPECT_EQ(gl->readPixel(28, 20), rgba(tileColour(2)));
    EXPECT_EQ(gl->readPixel(28, 28), rgba(tileColour(10)));
    EXPECT_EQ(gl->readPixel(20, 20), (ztColor4B{0, 0, 0, 0}));
    EXPECT_EQ(gl->readPixel(12, 28), (ztColor4B{0, 0, 0, 0}));
}

struct RefusedMap {
    const char* name;
    uint8_t type;
    uint8_t depth;
};

class ZTTileMapAtlasRefusedTest : public ZTTileMapAtlasTest, public ::testing::WithParamInterface<RefusedMap> {};

// Only 24-bit colour maps load; these grey and other-depth maps make the factory return nullptr
// and log the file name on stderr, which is captured so the message can be matched.
TEST_P(ZTTileMapAtlasRefusedTest, MapsWithoutThreeByteCellsAreRefused)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(map(2, 2, {1, 2, 3, 4}, GetParam().depth, GetParam().type), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("TileMapAtlasLoadTGA: TileMapAtas cannot load TGA file map.tga"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Depths, ZTTileMapAtlasRefusedTest,
                         ::testing::Values(RefusedMap{"Grey8", 3, 8}, RefusedMap{"Colour16", 2, 16},
                                           RefusedMap{"Colour15", 2, 15}, RefusedMap{"Colour32", 2, 32}),
                         [](const auto& param) { return std::string(param.param.name); });

// A missing file and ten zero bytes both fail to load as TGA, and each logs its own name.
TEST_F(ZTTileMapAtlasTest, AMissingOrBrokenMapIsRefused)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ZTTileMapAtlas::tileMapAtlasWithTileFile("tiles.png", "absent.tga", 8, 8), nullptr);
    testpics::writeFile(folder.file("cut.tga"), std::vector<uint8_t>(10, 0));
    EXPECT_EQ(ZTTileMapAtlas::tileMapAtlasWithTileFile("tiles.png", "cut.tga", 8, 8), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("TileMapAtlasLoadTGA: TileMapAtas cannot load TGA file absent.tga"), std::string::npos) << log;
    EXPECT_NE(log.find("TileMapAtlasLoadTGA: TileMapAtas cannot load TGA file cut.tga"), std::string::npos) << log;
    // A tile wider than the tile image leaves no tile per row.
    testpics::writeFile(folder.file("map.tga"), TGAFile{.pixels = {0, 0, 1}}.bytes());
    // Width 65 is the only change from a working call, so the refusal comes from the tile size
    // alone: 64 / 65 is 0.
    EXPECT_EQ(ZTTileMapAtlas::tileMapAtlasWithTileFile("tiles.png", "map.tga", 65, 8), nullptr);
}

using ZTTileMapAtlasDeathTest = ZTTileMapAtlasTest;

// Threadsafe death tests rerun the test in a child process up to each EXPECT_DEATH, so the atlas
// is rebuilt there. Valid positions are x 0 to 2 and y 0 to 1, a red of 0 cannot be set, and after
// releaseMap tileAt aborts while the quads already built remain.
TEST_F(ZTTileMapAtlasDeathTest, PositionsOutsideTheMapZeroTilesAndAReleasedMapAreRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the GL driver runs threads
    ZTTileMapAtlas* m = threeByTwo();
    ASSERT_NE(m, nullptr);
    EXPECT_DEATH(m->tileAt({-1, 0}), "Invalid position.x");
    EXPECT_DEATH(m->tileAt({3, 0}), "Invalid position.x");
    EXPECT_DEATH(m->tileAt({0, -1}), "Invalid position.y");
    EXPECT_DEATH(m->tileAt({0, 2}), "Invalid position.y");
    EXPECT_DEATH(m->setTile({1, 0, 0}, {-1, 0}), "Invalid position.x");
    EXPECT_DEATH(m->setTile({1, 0, 0}, {0, 2}), "Invalid position.y");
    EXPECT_DEATH(m->setTile({0, 1, 1}, {0, 0}), "R component must be non 0");
    // releaseMap drops the loaded map data, leaving tgaInfo nullptr.
    m->releaseMap();
    EXPECT_EQ(m->tgaInfo(), nullptr);
    EXPECT_DEATH(m->tileAt({0, 0}), "tgaInfo must not be nil");
    // Drawing goes on from the atlas.
    EXPECT_EQ(m->textureAtlas()->totalQuads(), 3u);
}

}  // namespace
