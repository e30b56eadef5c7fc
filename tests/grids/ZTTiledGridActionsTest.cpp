/*
 * Drives each tiled-grid effect on the EffectTest fixture's node and checks the tile quads it
 * leaves against the grid's untouched originals. The tests use `at(action, t)` to put an action at
 * time t on the node and get it back, so later `update` calls move the same grid. `grid()` is that
 * grid, `tile` gives a current quad and `originalTile` the starting one. Seeds go through
 * platform::cSrand, so tile orders and shatter offsets repeat within a run. One test also draws
 * frames through the harness and reads pixels.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "GridTestSupport.h"
#include "ZTTiledGrid3DActions.h"
#include "platform/Random.h"

namespace {

// True when all four corners sit at the origin, which is how these tests recognise a tile that has
// been turned off or faded away.
bool isZero(const ztQuad3& q)
{
    for (const ztVertex3F& c : {q.bl, q.br, q.tl, q.tr})
        if (c.x != 0 || c.y != 0 || c.z != 0) return false;
    return true;
}

// Compares corner by corner with exact equality, so a tile counts as untouched only if no
// coordinate moved at all.
bool sameQuad(const ztQuad3& a, const ztQuad3& b) { return a.bl == b.bl && a.br == b.br && a.tl == b.tl && a.tr == b.tr; }

}  // namespace

using TiledGridActionsTest = EffectTest<ZTTiledGrid3D>;

// On the 480 × 320 window, SplitRows at t = 1 slides rows by a whole width, even rows left and odd
// rows right, with y untouched. SplitCols at t = 0.5 slides columns along y by half the height,
// 160, in the same alternation.
TEST_F(TiledGridActionsTest, SplitRowsAndColsSlideAlternatelyOutOfTheWindow)
{
    at(ZTSplitRows::actionWithRows(3, 1.0f), 1);
    // Rows make a grid one tile wide and three high; the columns below get the transposed size.
    ASSERT_EQ(grid()->gridSize(), (ztGridSize{1, 3}));
    const float rowShift[] = {-480, 480, -480};
    for (int32_t j = 0; j < 3; ++j) {
        const ztQuad3 q = grid()->tile({0, j}), o = grid()->originalTile({0, j});
        EXPECT_EQ(q.bl.x - o.bl.x, rowShift[j]) << "row " << j;
        EXPECT_EQ(q.tr.x - o.tr.x, rowShift[j]) << "row " << j;
        EXPECT_EQ(q.tr.y, o.tr.y);
    }

    at(ZTSplitCols::actionWithCols(3, 1.0f), 0.5f);
    ASSERT_EQ(grid()->gridSize(), (ztGridSize{3, 1}));
    const float colShift[] = {-160, 160, -160};
    for (int32_t i = 0; i < 3; ++i) {
        const ztQuad3 q = grid()->tile({i, 0}), o = grid()->originalTile({i, 0});
        EXPECT_EQ(q.br.y - o.br.y, colShift[i]) << "col " << i;
        EXPECT_EQ(q.br.x, o.br.x);
    }
    // A copy keeps the column count, so its grid is 4 × 1.
    Ref<ZTSplitCols> copy = ZTSplitCols::actionWithCols(4, 2.0f)->copy();
    EXPECT_EQ(copy->gridSize(), (ztGridSize{4, 1}));
}

TEST_F(TiledGridActionsTest, TurnOffTilesGoesFromNoneToAll)
{
    // 4 × 3 gives 12 tiles, and at t = 0 none of them is off.
    ZTTurnOffTiles* action = at(ZTTurnOffTiles::actionWithSize(ztGridSize{4, 3}, 1.0f), 0);
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 3; ++j) EXPECT_FALSE(isZero(grid()->tile({i, j})));
    action->update(0.5f);
    int off = 0;
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 3; ++j) off += isZero(grid()->tile({i, j}));
    // Half of the 12 tiles are off at t = 0.5.
    EXPECT_EQ(off, 6);
    action->update(1);
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 3; ++j) EXPECT_TRUE(isZero(grid()->tile({i, j}))) << i << "," << j;
}

TEST_F(TiledGridActionsTest, TheTileOrderRepeatsForASeedAndFollowsTheGeneratorForMinusOne)
{
    // Made by size, the seed is 0, so every start re-seeds the same way.
    ZTTurnOffTiles* one = at(ZTTurnOffTiles::actionWithSize(ztGridSize{5, 4}, 1.0f), 0);
    ZTTurnOffTiles* two = at(ZTTurnOffTiles::actionWithSize(ztGridSize{5, 4}, 1.0f), 0);
    EXPECT_EQ(one->seed(), 0);
    EXPECT_EQ(one->tilesOrder(), two->tilesOrder());
    std::vector<int32_t> sorted(20);
    for (int32_t k = 0; k < 20; ++k) sorted[static_cast<size_t>(k)] = k;
    // Checks against 0 to 19 in order, so the shuffle must have moved at least one tile.
    EXPECT_NE(one->tilesOrder(), sorted);

    ZTShuffleTiles* seeded = at(ZTShuffleTiles::actionWithSeed(7, ztGridSize{5, 4}, 1.0f), 0);
    ZTShuffleTiles* again = at(ZTShuffleTiles::actionWithSeed(7, ztGridSize{5, 4}, 1.0f), 0);
    EXPECT_EQ(seeded->tilesOrder(), again->tilesOrder());

    // Seed -1 leaves the generator where it is: the same order as after srand(3) by hand.
    platform::cSrand(3);
    ZTShuffleTiles* free1 = at(ZTShuffleTiles::actionWithSeed(-1, ztGridSize{5, 4}, 1.0f), 0);
    ZTShuffleTiles* three = at(ZTShuffleTiles::actionWithSeed(3, ztGridSize{5, 4}, 1.0f), 0);
    EXPECT_EQ(free1->tilesOrder(), three->tilesOrder());
    // A copy keeps the seed it was made with.
    EXPECT_EQ(three->copy()->seed(), 3);
}

TEST_F(TiledGridActionsTest, ShuffledTilesEndOnTheirDestinations)
{
    // At t = 1 every tile has reached its destination. tilesOrder is indexed i * 2 + j over the
    // 2-high grid, and its entry k is the cell where tile (i, j) ends: column k / 2, row k % 2.
    // With the 120 × 160 step of a 4 × 2 grid, k = 5 puts the bottom-left corner at (240, 160).
    ZTShuffleTiles* action = at(ZTShuffleTiles::actionWithSeed(11, ztGridSize{4, 2}, 1.0f), 1);
    const CGPoint step = grid()->step();
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 2; ++j) {
            const int32_t k = action->tilesOrder()[static_cast<size_t>(i * 2 + j)];
            const ztQuad3 q = grid()->tile({i, j});
            EXPECT_EQ(q.bl.x, static_cast<float>(k / 2) * step.x);
            EXPECT_EQ(q.bl.y, static_cast<float>(k % 2) * step.y);
        }
    }
    // A 1 × 1 grid has nowhere to shuffle to, so its only delta is zero.
    ZTShuffleTiles* single = at(ZTShuffleTiles::actionWithSeed(11, ztGridSize{1, 1}, 1.0f), 1);
    EXPECT_EQ(single->getDelta({0, 0}), (ztGridSize{0, 0}));
}

TEST_F(TiledGridActionsTest, FadeOutsShrinkAndDropTilesAlongTheirFront)
{
    // At t = 0 the top-right fade leaves every tile whole.
    ZTFadeOutTRTiles* tr = at(ZTFadeOutTRTiles::actionWithSize(ztGridSize{4, 4}, 1.0f), 0);
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j) EXPECT_TRUE(sameQuad(grid()->tile({i, j}), grid()->originalTile({i, j})));
    // At t = 1 tile (0, 0) is gone, and every other tile is drawn shrunk, with testFunc below 1.
    tr->update(1);
    EXPECT_TRUE(isZero(grid()->tile({0, 0})));
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            if (i + j == 0) continue;
            EXPECT_LT(tr->testFunc({i, j}, 1), 1);
            const ztQuad3 q = grid()->tile({i, j}), o = grid()->originalTile({i, j});
            EXPECT_GT(q.bl.x, o.bl.x);  // shrunk towards its centre
            EXPECT_LT(q.tr.y, o.tr.y);
        }
    }

    ZTFadeOutBLTiles* bl = at(ZTFadeOutBLTiles::actionWithSize(ztGridSize{4, 4}, 1.0f), 0);
    // The bottom-left fade keeps tile (0, 0) whole at each time tried, and by the last update, t =
    // 1, the far corner (3, 3) is gone.
    for (float t : {0.0f, 0.5f, 1.0f}) {
        bl->update(t);
        EXPECT_TRUE(sameQuad(grid()->tile({0, 0}), grid()->originalTile({0, 0}))) << t;
    }
    EXPECT_TRUE(isZero(grid()->tile({3, 3})));

    // Up: rows shrink flat (x untouched) from the bottom; row 0 goes at the end.
    ZTFadeOutUpTiles* up = at(ZTFadeOutUpTiles::actionWithSize(ztGridSize{2, 4}, 1.0f), 1);
    EXPECT_TRUE(isZero(grid()->tile({1, 0})));
    const ztQuad3 shrunk = grid()->tile({1, 2}), whole = grid()->originalTile({1, 2});
    EXPECT_EQ(shrunk.bl.x, whole.bl.x);
    EXPECT_GT(shrunk.bl.y, whole.bl.y);
    // Row 2 at t = 0.5 still has testFunc 1, so it is drawn whole.
    EXPECT_FLOAT_EQ(up->testFunc({0, 2}, 0.5f), 1);

    // Down keeps row 0 and drops the top row first.
    ZTFadeOutDownTiles* down = at(ZTFadeOutDownTiles::actionWithSize(ztGridSize{2, 4}, 1.0f), 1);
    EXPECT_TRUE(sameQuad(grid()->tile({0, 0}), grid()->originalTile({0, 0})));
    EXPECT_TRUE(isZero(grid()->tile({0, 3})));
    EXPECT_FLOAT_EQ(down->testFunc({0, 2}, 0.5f), 1);
    // The top of four rows at t = 0.5 scales by (2/3)^6, about 0.088.
    EXPECT_FLOAT_EQ(down->testFunc({0, 3}, 0.5f), std::pow(2.0f / 3, 6.0f));
}

TEST_F(TiledGridActionsTest, TurnedOffTilesDrawNothingAndSplitRowsDrawHalfOff)
{
    // The node is the fixture's colour layer. Painting it red lets pixel reads tell drawn tiles
    // (red at least 248) from bare background (red at most 8).
    ZTNode* layer = node;
    static_cast<ZTColorLayer*>(layer)->setColor({255, 0, 0});
    ZTTurnOffTiles* off = at(ZTTurnOffTiles::actionWithSize(ztGridSize{3, 2}, 1.0f), 0);
    harness.step();
    EXPECT_GE(harness.pixelAt(240, 160).r, 248);
    off->update(1);
    harness.step();
    // With every tile off, the centre shows only the background.
    EXPECT_LE(harness.pixelAt(240, 160).r, 8);

    // Two rows at t = 0.5: the bottom row slides left by half the window, the top one right.
    at(ZTSplitRows::actionWithRows(2, 1.0f), 0.5f);
    harness.step();
    // The bottom row now covers x -240 to 240 and the top row 240 to 720, so x 100 is red only
    // below y 160, and x 300 only above it.
    EXPECT_GE(harness.pixelAt(100, 80).r, 248);
    EXPECT_LE(harness.pixelAt(300, 80).r, 8);
    EXPECT_LE(harness.pixelAt(100, 240).r, 8);
    EXPECT_GE(harness.pixelAt(300, 240).r, 248);
}

TEST_F(TiledGridActionsTest, ShakingTilesStaysInRangeAndRangeZeroShakesNothing)
{
    // Range 3 without z shaking: the checks allow x offsets from -3 to 2 and require z to stay
    // where it was.
    at(ZTShakyTiles3D::actionWithRange(3, false, ztGridSize{3, 3}, 1.0f), 0.2f);
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            const ztQuad3 q = grid()->tile({i, j}), o = grid()->originalTile({i, j});
            EXPECT_GE(q.tr.x - o.tr.x, -3);
            EXPECT_LE(q.tr.x - o.tr.x, 2);
            EXPECT_EQ(q.tr.z, o.tr.z);
        }
    }
    // Range 0 displaces nothing even with z shaking on, for both shaky and shattered tiles.
    at(ZTShakyTiles3D::actionWithRange(0, true, ztGridSize{3, 3}, 1.0f), 0.2f);
    EXPECT_TRUE(sameQuad(grid()->tile({1, 1}), grid()->originalTile({1, 1})));
    at(ZTShatteredTiles3D::actionWithRange(0, true, ztGridSize{3, 3}, 1.0f), 0.2f);
    EXPECT_TRUE(sameQuad(grid()->tile({2, 1}), grid()->originalTile({2, 1})));
}

TEST_F(TiledGridActionsTest, ShatteredTilesShatterOnceAndNeverAgain)
{
    // Seeding first makes the range-20 offsets repeat, so at least one of the 16 tiles is seen to
    // move.
    platform::cSrand(1);
    ZTShatteredTiles3D* shatter = at(ZTShatteredTiles3D::actionWithRange(20, true, ztGridSize{4, 4}, 1.0f), 0);
    bool displaced = false;
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j) displaced = displaced || !sameQuad(grid()->tile({i, j}), grid()->originalTile({i, j}));
    EXPECT_TRUE(displaced);
    const ztQuad3 first = grid()->tile({1, 2});
    // Later updates leave the shattered tiles where the first update put them, and once() reports
    // that the shatter has happened.
    shatter->update(0.5f);
    EXPECT_TRUE(sameQuad(grid()->tile({1, 2}), first));  // stays where it went
    EXPECT_TRUE(shatter->once());

    // Started again (a fresh grid), it displaces nothing.
    shatter->startWithTarget(node);
    // With once() already set, the fresh grid keeps its original tiles.
    shatter->update(0);
    EXPECT_TRUE(sameQuad(grid()->tile({1, 2}), grid()->originalTile({1, 2})));
}

TEST_F(TiledGridActionsTest, WavesLiftWholeTilesAndJumpsAlternate)
{
    // One wave at amplitude 10 at t = 0.3: each tile rises as a whole, all four corners at sin(2π
    // · 0.3 + (x + y) · 0.01) · 10, with x and y taken from the tile's original bottom-left corner
    // and left unchanged.
    ZTWavesTiles3D* waves = at(ZTWavesTiles3D::actionWithWaves(1, 10.0f, ztGridSize{4, 2}, 1.0f), 0.3f);
    for (int32_t i = 0; i < 4; ++i) {
        const ztQuad3 q = grid()->tile({i, 1}), o = grid()->originalTile({i, 1});
        EXPECT_EQ(q.bl.z, q.tr.z);
        EXPECT_EQ(q.br.z, q.tl.z);
        EXPECT_EQ(q.bl.z, q.br.z);
        EXPECT_FLOAT_EQ(q.bl.z, std::sin(2 * 3.1415927f * 0.3f + (o.bl.x + o.bl.y) * 0.01f) * 10);
        EXPECT_EQ(q.bl.x, o.bl.x);
    }
    EXPECT_EQ(waves->copy()->amplitude(), 10);

    // Two jumps at t = 0.125 give the angle 2π · 2 · 0.125 = π / 2. Tiles where i + j is odd take
    // π more, so they sit at -10 while the others sit at +10.
    ZTJumpTiles3D* jumps = at(ZTJumpTiles3D::actionWithJumps(2, 10.0f, ztGridSize{2, 2}, 1.0f), 0.125f);
    EXPECT_EQ(jumps->jumps(), 2);
    EXPECT_NEAR(grid()->tile({0, 0}).tl.z, 10, 1e-4);  // sin(pi / 2)
    EXPECT_NEAR(grid()->tile({1, 0}).tl.z, -10, 1e-4);  // sin(3 pi / 2)
    EXPECT_NEAR(grid()->tile({1, 1}).tl.z, 10, 1e-4);
    // Halving the amplitude rate halves the lift: tile (0, 1) is odd, so it sits at -10 · 0.5 =
    // -5.
    jumps->setAmplitudeRate(0.5f);
    jumps->update(0.125f);
    EXPECT_NEAR(grid()->tile({0, 1}).br.z, -5, 1e-4);
    EXPECT_EQ(jumps->copy()->jumps(), 2);
}

TEST_F(TiledGridActionsTest, ShuffledTilesMoveByWholePointsOnTheWay)
{
    // Midway offsets are delta · t · step, truncated toward zero, and all four corners move
    // together. With step.x = 96, a delta.x of 1 at t = 0.37 gives 35.52 and a move of 35; a
    // delta.y of -1 gives -39.47 and a move of -39.
    ZTShuffleTiles* action = at(ZTShuffleTiles::actionWithSeed(11, ztGridSize{5, 3}, 1.0f), 0.37f);
    const CGPoint step = grid()->step();  // 96 x 106.67: the offsets are not whole
    int moved = 0;
    for (int32_t i = 0; i < 5; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            const ztGridSize delta = action->getDelta({i, j});
            const float dx = std::trunc(static_cast<float>(delta.x) * 0.37f * step.x);
            const float dy = std::trunc(static_cast<float>(delta.y) * 0.37f * step.y);
            const ztQuad3 q = grid()->tile({i, j}), o = grid()->originalTile({i, j});
            for (const auto& [c, oc] : {std::pair{q.bl, o.bl}, std::pair{q.br, o.br}, std::pair{q.tl, o.tl}, std::pair{q.tr, o.tr}}) {
                EXPECT_EQ(c.x, oc.x + dx) << i << "," << j;
                EXPECT_EQ(c.y, oc.y + dy) << i << "," << j;
                EXPECT_EQ(c.z, oc.z);
            }
            moved += delta.x != 0 || delta.y != 0;
        }
    }
    // Seed 11 must move at least one of the 15 tiles, or the checks above would prove nothing.
    EXPECT_GT(moved, 0);
}
