// The tiled map on screen: layers built from a map file and its tileset picture, drawn
// headless and read back; cells queried, changed and removed; depth, alpha test and
// orientations; maps the node refuses.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>

#include "TMXTestSupport.h"
#include "ZTAutoreleasePool.h"
#include "ZTScheduler.h"
#include "ZTSprite.h"
#include "ZTTMXLayer.h"
#include "ZTTMXObjectGroup.h"
#include "ZTTMXTiledMap.h"
#include "ZTTextureCache.h"
#include "support/GLTest.h"
#include "textures/TestPictures.h"

using namespace tmxtest;
using testpics::RGBA;

namespace {

// The tileset picture: 32 × 32, four 16 × 16 tiles. Tile 1 red, 2 green, 3 blue (the top row,
// then the bottom row), 4 white at a quarter alpha in its left half and opaque in its right.
RGBA tilePixel(uint32_t x, uint32_t y)
{
    // Picks the 16-pixel quadrant as an index 0 to 3, row-major from the top-left: pixel (20, 5)
    // gives 0 × 2 + 1 = 1, green, which is the picture's tile 2.
    switch ((y / 16) * 2 + x / 16) {
    case 0: return {255, 0, 0, 255};
    case 1: return {0, 255, 0, 255};
    case 2: return {0, 0, 255, 255};
    // Index 3, the bottom-right quadrant, is tile 4; x % 16 < 8 gives its left eight columns alpha
    // 64, and the alpha test reads one pixel on each side of that line.
    default: return {255, 255, 255, uint8_t(x % 16 < 8 ? 64 : 255)};
    }
}

// Read-back colours of tiles 1 to 3; kNothing is what the tests expect where a cell holds id 0 or
// has lost its tile.
constexpr ztColor4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kNothing{0, 0, 0, 0};

// The picture's 4 × 3 map: rows from the top.
const std::vector<uint32_t> kCells = {
    1, 2, 0, 3,  //
    0, 3, 1, 0,  //
    3, 3, 2, 1,  //
};

// Each test renders into a 128 × 128 headless target, big enough for the 64 × 48 picture map, and
// has tiles.png written before it loads anything.
class ZTTMXTiledMapTest : public HeadlessGLTest<128, 128> {
protected:
    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        // Must come before any load: nearly every tileset here names tiles.png, and RefusedMaps
        // shows that a tileset without its picture refuses the whole map.
        testpics::writeFile(folder.file("tiles.png"), testpics::pngOf(32, 32, true, tilePixel));
    }
    void TearDown() override
    {
        // The shared singletons outlive the fixture; purging both keeps one test's textures and
        // scheduled work from reaching the next test.
        ZTTextureCache::purgeSharedTextureCache();
        ZTScheduler::purgeSharedScheduler();
    }

    // Writes `document` as map.tmx in the resource folder and makes the map node of it.
    ZTTMXTiledMap* load(const std::string& document)
    {
        testpics::writeFile(folder.file("map.tmx"), reinterpret_cast<const uint8_t*>(document.data()),
                            document.size());
        // Gives null for a refused document (RefusedMaps); a later load in the same test
        // overwrites map.tmx, so each node comes from the document just written.
        return ZTTMXTiledMap::tiledMapWithTMXFile("map.tmx");
    }
    // A 4 × 3 map of 16-pixel tiles over the picture with these layers.
    ZTTMXTiledMap* loadLayers(const std::string& layers, const std::string& orientation = "orthogonal")
    {
        // The tileset starts at id 1, so ids 1 to 4 draw tiles 1 to 4 of tilePixel.
        return load(map(4, 3, 16, 16, tileset(1, 16, 16, "tiles.png") + layers, orientation));
    }
    // Layer "a" of the picture's 4 × 3 map (the map is its parent); null when refused.
    ZTTMXLayer* groundLayer()
    {
        ZTTMXTiledMap* tiled = loadLayers(layer("a", 4, 3, kCells));
        return tiled ? tiled->layerNamed("a") : nullptr;
    }
    // Draws the layer's map and expects these cells.
    void expectDrawn(ZTTMXLayer* ground, const std::vector<uint32_t>& cells) const
    {
        draw(ground->parent());
        expectCells(cells);
    }
    // The colour at the centre of a cell of a 4 × 3 orthogonal map of 16-pixel tiles at the origin.
    ztColor4B cellColour(uint32_t x, uint32_t y) const { return gl->readPixel(int(x * 16 + 8), int((2 - y) * 16 + 8)); }
    void draw(ZTNode* node) const
    {
        gl->reset();
        node->visit();
    }
    void expectCells(const std::vector<uint32_t>& cells) const
    {
        // Indexed by id: 0 none, 1 red, 2 green, 3 blue; tile 4 has no entry, so cells passed here
        // must hold 0 to 3.
        const ztColor4B colours[] = {kNothing, kRed, kGreen, kBlue};
        // cells is row-major from the top row, like kCells: index y × 4 + x, so cell (1, 1) is
        // index 5.
        for (uint32_t y = 0; y < 3; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                EXPECT_EQ(cellColour(x, y), colours[cells[y * 4 + x]]) << "cell " << x << ", " << y;
    }

    // Declared before the pool, so the pool is destroyed first, while the folder still exists.
    testpics::ResourceFolder folder;
    ZTAutoreleasePool pool;
};

TEST_F(ZTTMXTiledMapTest, EachTileIsDrawnInItsCell)
{
    ZTTMXTiledMap* tiled = loadLayers(layer("ground", 4, 3, kCells));
    ASSERT_NE(tiled, nullptr);
    ZTTMXLayer* ground = tiled->layerNamed("ground");
    ASSERT_NE(ground, nullptr);
    // One quad per non-zero cell of kCells: 3 in the top row, 2 in the middle, 4 at the bottom.
    EXPECT_EQ(ground->textureAtlas()->totalQuads(), 9u);
    EXPECT_EQ(ground->tileset()->imageSize(), CGSizeMake(32, 32));
    // The smallest and largest ids the layer uses, 1 and 3; tile 4 never appears in kCells.
    EXPECT_EQ(ground->minGID(), 1u);
    EXPECT_EQ(ground->maxGID(), 3u);
    // 4 × 16 by 3 × 16 pixels.
    EXPECT_EQ(tiled->contentSize(), CGSizeMake(64, 48));
    draw(tiled);
    expectCells(kCells);
}

TEST_F(ZTTMXTiledMapTest, HiddenLayersTakeNoIndex)
{
    // Layer b is hidden; c is 2 wide by 5 tall with id 1 in every cell.
    ZTTMXTiledMap* tiled = loadLayers(layer("a", 4, 3, kCells) + layer("b", 4, 3, kCells, " visible=\"0\"") +
                                      layer("c", 2, 5, std::vector<uint32_t>(10, 1)));
    ASSERT_NE(tiled, nullptr);
    // Only a and c become children, because the hidden layer b is not built.
    ASSERT_EQ(tiled->children()->count(), 2u);
    ZTTMXLayer* a = tiled->layerNamed("a");
    ZTTMXLayer* c = tiled->layerNamed("c");
    ASSERT_TRUE(a && c);
    EXPECT_EQ(tiled->layerNamed("b"), nullptr);
    EXPECT_EQ(a->zOrder(), 0);
    EXPECT_EQ(a->tag(), 0);
    // c follows a directly: b took no z order or tag, so c gets 1, not 2; c's 5 rows of 16 give
    // the height of 80.
    EXPECT_EQ(c->zOrder(), 1);
    EXPECT_EQ(c->tag(), 1);
    // The widest and the tallest layer.
    EXPECT_EQ(tiled->contentSize(), CGSizeMake(64, 80));
}

TEST_F(ZTTMXTiledMapTest, MapKeepsGroupsAndProperties)
{
    ZTTMXTiledMap* tiled = loadLayers(
        "<properties><property name=\"level\" value=\"3\"/></properties>" + layer("a", 4, 3, kCells) +
        "<objectgroup name=\"things\"><object name=\"key\" x=\"5\" y=\"6\"/></objectgroup>");
    ASSERT_NE(tiled, nullptr);
    ASSERT_NE(tiled->propertyNamed("level"), nullptr);
    EXPECT_EQ(tiled->propertyNamed("level")->stringValue(), "3");
    EXPECT_EQ(tiled->propertyNamed("none"), nullptr);
    ASSERT_NE(tiled->objectGroupNamed("things"), nullptr);
    // Both lookups give the same object group for the name.
    EXPECT_EQ(tiled->groupNamed("things"), tiled->objectGroupNamed("things"));
    EXPECT_NE(tiled->objectGroupNamed("things")->objectNamed("key"), nullptr);
    EXPECT_EQ(tiled->objectGroupNamed("other"), nullptr);
    // No tile of the tileset carries properties, so id 1 has none.
    EXPECT_EQ(tiled->propertiesForGID(1), nullptr);
}

TEST_F(ZTTMXTiledMapTest, OpacityOfTheLayerReachesEveryTile)
{
    ZTTMXTiledMap* tiled = loadLayers(layer("a", 4, 3, kCells, " opacity=\"0.5\""));
    ASSERT_NE(tiled, nullptr);
    ZTTMXLayer* a = tiled->layerNamed("a");
    // 0.5 × 255 = 127.5 is kept as 127 on the layer, in the vertex colours of its quads and on a
    // tile sprite made later.
    EXPECT_EQ(a->opacity(), 127);
    EXPECT_EQ(a->textureAtlas()->quads()[0].bl.colors.a, 127);
    EXPECT_EQ(a->tileAt(CGPointMake(0, 0))->opacity(), 127);
}

TEST_F(ZTTMXTiledMapTest, OrthogonalAndIsometricPositions)
{
    // Every cell of a 10 × 10 layer holds id 1; the map's tile size, not the tileset's 16 pixels,
    // sets the positions.
    const std::string ten = layer("l", 10, 10, std::vector<uint32_t>(100, 1));
    ZTTMXTiledMap* ortho = load(map(10, 10, 32, 32, tileset(1, 16, 16, "tiles.png") + ten));
    ASSERT_NE(ortho, nullptr);
    ZTTMXLayer* l = ortho->layerNamed("l");
    // Orthogonal rows count down from the top: cell (0, 0) sits at y = (10 − 1) × 32 = 288, cell
    // (9, 9) at x = 288, y = 0.
    EXPECT_EQ(l->positionAt(CGPointMake(0, 0)), CGPointMake(0, 288));
    EXPECT_EQ(l->positionAt(CGPointMake(9, 9)), CGPointMake(288, 0));
    EXPECT_EQ(l->contentSize(), CGSizeMake(320, 320));

    ZTTMXTiledMap* iso = load(map(10, 10, 64, 32, tileset(1, 16, 16, "tiles.png") + ten, "isometric"));
    ASSERT_NE(iso, nullptr);
    // For 64 × 32 tiles the expected points fit x = 32 × (10 + col − row − 1) and y = 16 × (20 −
    // col − row − 2): (0, 0) gives (288, 288), (9, 0) gives (576, 144).
    EXPECT_EQ(iso->layerNamed("l")->positionAt(CGPointMake(0, 0)), CGPointMake(288, 288));
    EXPECT_EQ(iso->layerNamed("l")->positionAt(CGPointMake(9, 0)), CGPointMake(576, 144));

    ZTTMXTiledMap* hex = load(map(10, 10, 32, 32, tileset(1, 16, 16, "tiles.png") + ten, "hexagonal"));
    ASSERT_NE(hex, nullptr);
    // Columns step 3/4 of the 32-pixel width, 24 pixels, and odd columns sit half a tile lower:
    // (1, 0) is at y = 288 − 16 = 272, (2, 0) back at 288.
    EXPECT_EQ(hex->layerNamed("l")->positionAt(CGPointMake(1, 0)), CGPointMake(24, 272));
    EXPECT_EQ(hex->layerNamed("l")->positionAt(CGPointMake(2, 0)), CGPointMake(48, 288));
}

TEST_F(ZTTMXTiledMapTest, LayerOffsetsMoveTheLayer)
{
    // Offsets count in 16-pixel tiles: x = 2, y = 1 gives (2 × 16, −1 × 16) = (32, −16).
    ZTTMXTiledMap* ortho = loadLayers(layer("a", 4, 3, kCells, " x=\"2\" y=\"1\""));
    ASSERT_NE(ortho, nullptr);
    EXPECT_EQ(ortho->layerNamed("a")->position(), CGPointMake(32, -16));
    ZTTMXTiledMap* iso = loadLayers(layer("a", 4, 3, kCells, " x=\"2\" y=\"1\""), "isometric");
    ASSERT_NE(iso, nullptr);
    // Isometric offsets fit (8 × (x − y), −8 × (x + y)) for 16 × 16 tiles: 8 × 1 = 8 and −8 × 3 =
    // −24.
    EXPECT_EQ(iso->layerNamed("a")->position(), CGPointMake(8, -24));
    // Not supported on hexagonal maps: logged, the layer stays at the origin.
    ZTTMXTiledMap* hex = loadLayers(layer("a", 4, 3, kCells, " x=\"2\" y=\"1\""), "hexagonal");
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->layerNamed("a")->position(), CGPointZero);
}

TEST_F(ZTTMXTiledMapTest, DepthFromTheVertexZProperty)
{
    // Depth is read from the z of a quad's bottom-left vertex.
    auto depths = [](ZTTMXLayer* l, uint32_t quad) { return l->textureAtlas()->quads()[quad].bl.vertices.z; };
    const std::string automatic = "<properties><property name=\"zt_vertexz\" value=\"automatic\"/>"
                                  "<property name=\"zt_alpha_func\" value=\"0.5\"/></properties>";
    // auto uses automatic depth with a 0.5 alpha reference, five a fixed depth of 5; each is a 1 ×
    // 10 column of id 1.
    ZTTMXTiledMap* tiled = load(map(1, 10, 16, 16, tileset(1, 16, 16, "tiles.png") +
                                                       layer("auto", 1, 10, std::vector<uint32_t>(10, 1), "", automatic) +
                                                       layer("five", 1, 10, std::vector<uint32_t>(10, 1), "",
                                                             "<properties><property name=\"zt_vertexz\" value=\"5\"/>"
                                                             "</properties>")));
    ASSERT_NE(tiled, nullptr);
    // On an orthogonal map automatic depth is −(10 − row): row 0 gives −10 and row 9 gives −1.
    ZTTMXLayer* a = tiled->layerNamed("auto");
    EXPECT_TRUE(a->useAutomaticVertexZ());
    EXPECT_FLOAT_EQ(a->alphaFuncValue(), 0.5f);
    EXPECT_FLOAT_EQ(depths(a, 0), -10);  // the top row
    EXPECT_FLOAT_EQ(depths(a, 9), -1);   // the bottom row
    ZTTMXLayer* five = tiled->layerNamed("five");
    EXPECT_FALSE(five->useAutomaticVertexZ());
    EXPECT_EQ(five->vertexZvalue(), 5);
    // Every quad of the fixed layer gets the same depth.
    for (uint32_t i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(depths(five, i), 5);

    // On a 2 × 2 isometric map the values fit −(2 + 2 − col − row): cell (0, 0) is −4, and cell
    // (1, 1), quad 3, is −2.
    ZTTMXTiledMap* iso = load(map(2, 2, 16, 16, tileset(1, 16, 16, "tiles.png") +
                                                    layer("auto", 2, 2, {1, 1, 1, 1}, "", automatic), "isometric"));
    ASSERT_NE(iso, nullptr);
    EXPECT_FLOAT_EQ(depths(iso->layerNamed("auto"), 0), -4);
    EXPECT_FLOAT_EQ(depths(iso->layerNamed("auto"), 3), -2);
    // Hexagonal maps have no automatic depth: logged, the depth stays 0.
    ZTTMXTiledMap* hex = load(map(2, 2, 16, 16, tileset(1, 16, 16, "tiles.png") +
                                                    layer("auto", 2, 2, {1, 1, 1, 1}, "", automatic), "hexagonal"));
    ASSERT_NE(hex, nullptr);
    EXPECT_FALSE(hex->layerNamed("auto")->useAutomaticVertexZ());
    EXPECT_FLOAT_EQ(depths(hex->layerNamed("auto"), 0), 0);
}

TEST_F(ZTTMXTiledMapTest, AlphaReferenceBeyondTheFloatRangeIsAnInfinityOfItsSign)
{
    // 1e300 overflows a float, so the stored reference is an infinity of the value's sign; an
    // in-range value is kept as written.
    const std::pair<const char*, float> cases[] = {{"1e300", INFINITY}, {"-1e300", -INFINITY}, {"0.25", 0.25f}};
    for (const auto& [value, expected] : cases) {
        ZTTMXTiledMap* tiled = loadLayers(layer("l", 4, 3, kCells, "",
                                                std::string("<properties><property name=\"zt_alpha_func\" value=\"") +
                                                    value + "\"/></properties>"));
        ASSERT_NE(tiled, nullptr) << value;
        // Exact equality is meant: each infinity equals itself, and 0.25 is exact in a float.
        EXPECT_EQ(tiled->layerNamed("l")->alphaFuncValue(), expected) << value;
    }
}

TEST_F(ZTTMXTiledMapTest, AlphaTestDropsFaintPixelsOfAutomaticDepthLayers)
{
    // withDepth puts the zt_vertexz value where the % is.
    const std::string props = "<properties><property name=\"zt_alpha_func\" value=\"0.5\"/>"
                              "<property name=\"zt_vertexz\" value=\"%\"/></properties>";
    auto withDepth = [&](const char* value) {
        std::string p = props;
        // Replaces the single % in place.
        p.replace(p.find('%'), 1, value);
        return p;
    };
    // Tile 4: a quarter alpha on its left half, opaque on its right.
    ZTTMXTiledMap* tested = loadLayers(layer("l", 4, 3, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "", withDepth("automatic")));
    ASSERT_NE(tested, nullptr);
    draw(tested);
    // Row 40 is cell row 0; x = 4 falls in the alpha-64 half, about 0.25, below the 0.5 reference,
    // so the test drops it, while x = 12 is in the opaque half.
    EXPECT_EQ(gl->readPixel(4, 40), kNothing);
    EXPECT_EQ(gl->readPixel(12, 40), (ztColor4B{255, 255, 255, 255}));
    // The alpha test is off again once the layer has drawn, so it does not reach later draws.
    GLboolean stillOn = glIsEnabled(GL_ALPHA_TEST);
    EXPECT_FALSE(stillOn);

    // The same tile with fixed depth 0: the faint half is now drawn, so the 0.5 reference in the
    // same properties has no visible effect here.
    ZTTMXTiledMap* plain = loadLayers(layer("l", 4, 3, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "", withDepth("0")));
    ASSERT_NE(plain, nullptr);
    draw(plain);
    EXPECT_NE(gl->readPixel(4, 40), kNothing);
}

TEST_F(ZTTMXTiledMapTest, TileAtMakesOneSpritePerCell)
{
    ZTTMXLayer* a = groundLayer();
    ASSERT_NE(a, nullptr);
    // Cell (2, 0) holds id 0, so there is no sprite.
    EXPECT_EQ(a->tileAt(CGPointMake(2, 0)), nullptr);
    ZTSprite* tile = a->tileAt(CGPointMake(3, 0));
    ASSERT_NE(tile, nullptr);
    // A second call gives back the sprite the first one made.
    EXPECT_EQ(a->tileAt(CGPointMake(3, 0)), tile);
    EXPECT_EQ(tile->tag(), 3);
    EXPECT_EQ(tile->atlasIndex(), 2u);  // cells 0, 1 and 3 have quads
    // Cell (3, 0) is at x = 3 × 16 and y = (3 − 1 − 0) × 16 = 32.
    EXPECT_EQ(tile->position(), CGPointMake(48, 32));
    // Only the sprite asked for became a child, and it took over its cell's quad, so the atlas
    // still has 9.
    EXPECT_EQ(a->children()->count(), 1u);
    EXPECT_EQ(a->textureAtlas()->totalQuads(), 9u);
    EXPECT_EQ(a->tileGIDAt(CGPointMake(3, 0)), 3u);

    // The sprite moves its own quad: down into the empty cell (3, 1).
    tile->setPosition(CGPointMake(48, 16));
    draw(a->parent());
    EXPECT_EQ(cellColour(3, 0), kNothing);
    EXPECT_EQ(cellColour(3, 1), kBlue);
}

TEST_F(ZTTMXTiledMapTest, SetTileGIDChangesInsertsAndRemoves)
{
    ZTTMXLayer* a = groundLayer();
    ASSERT_NE(a, nullptr);
    // Cell (3, 2) is the ninth non-zero cell, so its quad is last; this sprite follows the index
    // shifts below.
    ZTSprite* last = a->tileAt(CGPointMake(3, 2));  // the last quad, index 8
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->atlasIndex(), 8u);

    a->setTileGID(1, CGPointMake(0, 0));  // the same: nothing
    EXPECT_EQ(a->textureAtlas()->totalQuads(), 9u);

    a->setTileGID(2, CGPointMake(2, 0));  // an empty cell: a new quad after cells 0 and 1
    EXPECT_EQ(a->textureAtlas()->totalQuads(), 10u);
    // The index array lists, in quad order, the cells that own quads: cell 2 now sits between 1
    // and 3, and every later quad, the sprite's included, moved up by one.
    EXPECT_EQ(a->atlasIndexArray(), (std::vector<uint32_t>{0, 1, 2, 3, 5, 6, 8, 9, 10, 11}));
    EXPECT_EQ(last->atlasIndex(), 9u);

    a->setTileGID(3, CGPointMake(0, 0));  // an existing quad rewritten
    a->setTileGID(2, CGPointMake(3, 2));  // the tile sprite's picture changed
    // Tile 2 is the top-right quadrant of the picture: x 16, y 0, 16 × 16.
    EXPECT_EQ(last->textureRect(), CGRectMake(16, 0, 16, 16));

    a->setTileGID(0, CGPointMake(1, 0));  // removed
    EXPECT_EQ(a->tileGIDAt(CGPointMake(1, 0)), 0u);
    // Removing a quad moves the later ones down: 10 − 1 = 9 quads, and the sprite back to index 8.
    EXPECT_EQ(a->textureAtlas()->totalQuads(), 9u);
    EXPECT_EQ(last->atlasIndex(), 8u);

    a->setTileGID(1, CGPointMake(1, 0));  // and back
    EXPECT_EQ(a->tileGIDAt(CGPointMake(1, 0)), 1u);
    // Filling cell 1 again shifts the sprite's quad to 9 once more.
    EXPECT_EQ(last->atlasIndex(), 9u);

    std::vector<uint32_t> expected = kCells;
    // The cells changed above: 0 to 3, 1 back to 1, 2 to 2, and 11, cell (3, 2), to 2.
    expected[0] = 3, expected[1] = 1, expected[2] = 2, expected[11] = 2;
    expectDrawn(a, expected);
}

TEST_F(ZTTMXTiledMapTest, RemovingTilesWithAndWithoutSprites)
{
    ZTTMXLayer* a = groundLayer();
    ASSERT_NE(a, nullptr);
    // Makes a sprite for cell (0, 0), so the first removal goes through it.
    ASSERT_NE(a->tileAt(CGPointMake(0, 0)), nullptr);
    ZTSprite* last = a->tileAt(CGPointMake(3, 2));
    a->removeTileAt(CGPointMake(0, 0));  // through its sprite
    // The sprite of (0, 0) went with its cell; only the sprite of (3, 2) is left, its quad down
    // from 8 to 7.
    EXPECT_EQ(a->children()->count(), 1u);
    EXPECT_EQ(last->atlasIndex(), 7u);
    a->removeTileAt(CGPointMake(1, 1));  // a plain quad
    EXPECT_EQ(last->atlasIndex(), 6u);
    a->removeTileAt(CGPointMake(2, 0));  // already empty
    a->removeChild(last, true);          // the sprite's removal empties its cell
    EXPECT_EQ(a->tileGIDAt(CGPointMake(3, 2)), 0u);
    // Three of the nine cells emptied: 9 − 3 = 6 quads; the empty cell (2, 0) changed nothing.
    EXPECT_EQ(a->textureAtlas()->totalQuads(), 6u);

    std::vector<uint32_t> expected = kCells;
    // Cells 0, 5 (that is (1, 1)) and 11 (that is (3, 2)) are now empty.
    expected[0] = 0, expected[5] = 0, expected[11] = 0;
    expectDrawn(a, expected);
}

TEST_F(ZTTMXTiledMapTest, ReleasedMapStillDraws)
{
    ZTTMXLayer* a = groundLayer();
    ASSERT_NE(a, nullptr);
    // Drops the cell ids and the index array; the quads stay, so the picture draws unchanged.
    a->releaseMap();
    EXPECT_TRUE(a->tiles().empty());
    EXPECT_TRUE(a->atlasIndexArray().empty());
    expectDrawn(a, kCells);
}

TEST_F(ZTTMXTiledMapTest, EmptyLayerHasNoTilesetAndRefusesTiles)
{
    // A layer of only id 0 uses no tileset, so it gets no texture and no quads.
    ZTTMXTiledMap* tiled = loadLayers(layer("a", 4, 3, std::vector<uint32_t>(12, 0)));
    ASSERT_NE(tiled, nullptr);
    ZTTMXLayer* a = tiled->layerNamed("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tileset(), nullptr);
    EXPECT_EQ(a->texture(), nullptr);
    EXPECT_EQ(a->textureAtlas()->totalQuads(), 0u);
    EXPECT_EQ(a->tileAt(CGPointMake(1, 1)), nullptr);
    // Ignored: with no tileset the layer cannot draw id 1, and the cell stays 0.
    a->setTileGID(1, CGPointMake(1, 1));
    EXPECT_EQ(a->tileGIDAt(CGPointMake(1, 1)), 0u);
    expectDrawn(a, std::vector<uint32_t>(12, 0));
}

TEST_F(ZTTMXTiledMapTest, TilesetFileLayersUseTheNamingFirstId)
{
    const std::string tsx = "<tileset name=\"outside\" tilewidth=\"16\" tileheight=\"16\"><image source=\"tiles.png\"/>"
                            "</tileset>";
    testpics::writeFile(folder.file("set.tsx"), reinterpret_cast<const uint8_t*>(tsx.data()), tsx.size());
    // Ids 11 to 13 are tiles 0 to 2 of the tileset file, named with first id 11.
    ZTTMXTiledMap* tiled =
        load(map(4, 3, 16, 16, "<tileset firstgid=\"11\" source=\"set.tsx\"/>" +
                                   layer("a", 4, 3, {11, 12, 0, 13, 0, 13, 11, 0, 13, 13, 12, 11})));
    ASSERT_NE(tiled, nullptr);
    // After taking 10 off, the ids are kCells, so the same picture is expected.
    expectDrawn(tiled->layerNamed("a"), kCells);
}

TEST_F(ZTTMXTiledMapTest, TilesetWithALargeFirstIdIsOneTileset)
{
    std::vector<uint32_t> ids = kCells;
    // Shifts every non-zero id by 199999: ids 1 to 3 become 200000 to 200002, all in the second
    // tileset.
    for (uint32_t& id : ids)
        if (id) id += 199999;
    ZTTMXTiledMap* tiled = load(map(4, 3, 16, 16, tileset(1, 16, 16, "tiles.png") + tileset(200000, 16, 16, "tiles.png") +
                                                      layer("a", 4, 3, ids)));
    ASSERT_NE(tiled, nullptr);
    ZTTMXLayer* a = tiled->layerNamed("a");
    // The layer takes the tileset its ids belong to, the second one.
    EXPECT_EQ(a->tileset()->firstGid(), 200000u);
    // The description's starting value stays the smaller.
    EXPECT_EQ(a->minGID(), 100000u);
    // 3 + 199999.
    EXPECT_EQ(a->maxGID(), 200002u);
    expectDrawn(a, kCells);
}

TEST_F(ZTTMXTiledMapTest, RefusedMaps)
{
    // 8 pixels wide, half of a 16-pixel tile.
    testpics::writeFile(folder.file("narrow.png"), testpics::pngOf(8, 32, false, tilePixel));
    const std::string set = tileset(1, 16, 16, "tiles.png");
    // Each of these documents alone must make the map node refuse to load.
    const std::pair<const char*, std::string> cases[] = {
        {"no tileset", map(4, 3, 16, 16, layer("a", 4, 3, kCells))},
        {"a layer without data", map(4, 3, 16, 16, set + "<layer name=\"a\" width=\"4\" height=\"3\"/>")},
        {"ids of two tilesets in one layer",
         map(4, 3, 16, 16, set + tileset(5, 16, 16, "tiles.png") + layer("a", 4, 3, {1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))},
        {"a picture narrower than a tile", map(4, 3, 16, 16, tileset(1, 16, 16, "narrow.png") + layer("a", 4, 3, kCells))},
        {"a missing picture", map(4, 3, 16, 16, tileset(1, 16, 16, "absent.png") + layer("a", 4, 3, kCells))},
    };
    for (const auto& [what, document] : cases) EXPECT_EQ(load(document), nullptr) << what;
    // A map file that does not exist also gives null.
    EXPECT_EQ(ZTTMXTiledMap::tiledMapWithTMXFile("absent.tmx"), nullptr);
}

}  // namespace

namespace {

using ZTTMXTiledMapDeathTest = ZTTMXTiledMapTest;

// Suites whose names end in DeathTest are run by gtest before the others; the threadsafe style
// re-runs the test binary up to each death statement instead of forking the process that holds the
// GL context.
TEST_F(ZTTMXTiledMapDeathTest, CallerErrorsStopWithTheirAssertions)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ZTTMXLayer* a = groundLayer();
    ASSERT_NE(a, nullptr);
    // Adding any sprite as a child stops with an assertion.
    EXPECT_DEATH(a->addChild(ZTSprite::spriteWithTexture(a->texture()), 0, 0), "addChild: is not supported on ZTTMXLayer");
    EXPECT_DEATH(a->tileAt(CGPointMake(-1, 0)), "TMXLayer: invalid position");
    // x = 4 is one past the last column of the 4-wide layer.
    EXPECT_DEATH(a->tileGIDAt(CGPointMake(4, 0)), "TMXLayer: invalid position");
    a->releaseMap();
    // After releaseMap even a cell that holds a tile can no longer be looked up.
    EXPECT_DEATH(a->tileGIDAt(CGPointMake(0, 0)), "TMXLayer: the tiles map has been released");
}

}  // namespace
