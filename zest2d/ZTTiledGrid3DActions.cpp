/*
 * Implements the tiled-grid effects, each rewriting whole tiles through the tiled grid's tile
 * accessors. Shake and wave effects alter every tile via mapTiles. The turn-off and shuffle
 * effects share a shuffled tile order built in ZTTileOrderAction::startWithTarget, which update
 * then reads. Fade-outs split into testFunc (how much of a tile is left) and transformTile (how it
 * shrinks), and splits slide whole rows or columns by the window size read at start.
 */
#include "ZTTiledGrid3DActions.h"

#include <cmath>
#include <numeric>

#include "ZTDirector.h"
#include "platform/Random.h"

// ---- shaking and lifting ----

namespace {
// x of the four corners, then y, then (when asked) z, each with a new draw.
ztQuad3 shakeTileQuad(ztQuad3 q, int32_t range, bool alongZ)
{
    // Steps through the x, y and z members by pointer, giving each corner its own draw, so tiles
    // also warp rather than only move.
    for (float ztVertex3F::*c : {&ztVertex3F::x, &ztVertex3F::y, &ztVertex3F::z}) {
        if (c == &ztVertex3F::z && !alongZ) break;
        for (ztVertex3F* corner : {&q.bl, &q.br, &q.tl, &q.tr}) corner->*c += static_cast<float>(ztGridShake(range));
    }
    return q;
}
}  // namespace

void ZTShakyTiles3D::update(float)
{
    mapTiles([&](int32_t, int32_t, const ztQuad3& q) { return shakeTileQuad(q, randrange_, shakeZ_); });
}

void ZTShatteredTiles3D::update(float)
{
    // Once set, once_ is never cleared, so later frames and restarts keep the first shattering.
    if (once_ || !targetGrid()) return;
    mapTiles([&](int32_t, int32_t, const ztQuad3& q) { return shakeTileQuad(q, randrange_, shakeZ_); });
    once_ = true;
}

void ZTWavesTiles3D::update(float t)
{
    const float k = ztGridWavePhase(t, waves_);
    mapTiles([&](int32_t, int32_t, ztQuad3 q) {
        // One z for the whole tile, taken from its bottom-left corner, keeps tiles flat; the 0.01
        // factor shifts the phase along the diagonal.
        const float z = std::sin(k + (q.bl.y + q.bl.x) * 0.01f) * amplitude_ * amplitudeRate_;
        for (ztVertex3F* corner : {&q.bl, &q.br, &q.tl, &q.tr}) corner->z = z;
        return q;
    });
}

void ZTJumpTiles3D::update(float t)
{
    // The amplitude and its rate multiply the sine one after the other.
    const float s1 = std::sin(kZTGridPi * t * static_cast<float>(waves_) * 2) * amplitude_ * amplitudeRate_;
    // sin(π(2wt + 1)) equals −s1, so s2 is s1 with its sign flipped.
    const float s2 = std::sin(kZTGridPi * (2 * static_cast<float>(waves_) * t + 1)) * amplitude_ * amplitudeRate_;
    mapTiles([&](int32_t i, int32_t j, ztQuad3 q) {
        // Tiles with odd i + j take the opposite lift: with 2 jumps at t = 0.125 one set rises by
        // the full amplitude while its neighbours sink by it.
        const float lift = (i + j) % 2 == 1 ? s2 : s1;
        for (ztVertex3F* corner : {&q.bl, &q.br, &q.tl, &q.tr}) corner->z += lift;
        return q;
    });
}

// ---- turn-off order and shuffle ----

bool ZTTileOrderAction::initWithSeed(int32_t seed, ztGridSize gridSize, float duration)
{
    if (!initWithSize(gridSize, duration)) return false;
    seed_ = seed;
    return true;
}

void ZTTileOrderAction::startWithTarget(ZTNode* target)
{
    ZTTiledGrid3DAction::startWithTarget(target);
    // A seed of -1 leaves the C generator as it is, so the order differs between runs.
    if (seed_ != -1) platform::cSrand(static_cast<unsigned>(seed_));
    tilesCount_ = gridSize_.x * gridSize_.y;
    // A negative product yields an empty order rather than a huge size.
    tilesOrder_.resize(static_cast<size_t>(std::max(tilesCount_, 0)));
    std::iota(tilesOrder_.begin(), tilesOrder_.end(), 0);
    // tilesOrder_ becomes a permutation of 0 to n − 1, one storage index per tile.
    shuffle(tilesOrder_.data(), static_cast<int32_t>(tilesOrder_.size()));
}

void ZTTurnOffTiles::update(float t)
{
    if (!targetGrid()) return;
    // l is the number of tiles off: 216 tiles at t = 0.5 give 108.
    const auto l = static_cast<int32_t>(static_cast<float>(tilesCount_) * t);
    for (int32_t k = 0; k < static_cast<int32_t>(tilesOrder_.size()); ++k) {
        const int32_t m = tilesOrder_[static_cast<size_t>(k)];
        // Storage index m maps back to (m / y, m % y), matching i·y + j.
        const ztGridSize pos{m / gridSize_.y, m % gridSize_.y};
        // Tiles past l are turned back on, so a lower t restores them.
        if (k < l)
            turnOffTile(pos);
        else
            turnOnTile(pos);
    }
}

void ZTShuffleTiles::startWithTarget(ZTNode* target)
{
    ZTTileOrderAction::startWithTarget(target);
    // Records are rebuilt in storage order, the same order getDelta indexes the permutation.
    tiles_.clear();
    tiles_.reserve(tilesOrder_.size());
    for (int32_t i = 0; i < gridSize_.x; ++i) {
        for (int32_t j = 0; j < gridSize_.y; ++j) {
            const CGPoint cell{static_cast<float>(i), static_cast<float>(j)};
            tiles_.push_back({cell, cell, getDelta({i, j})});
        }
    }
}

ztGridSize ZTShuffleTiles::getDelta(ztGridSize pos) const
{
    // With y = 12, tile (1, 2) is index 14; if tilesOrder_[14] = 30 its destination is (2, 6) and
    // the delta (1, 4).
    const int32_t k = tilesOrder_[static_cast<size_t>(pos.x * gridSize_.y + pos.y)];
    const CGPoint destination{static_cast<float>(k / gridSize_.y), static_cast<float>(k % gridSize_.y)};
    return {static_cast<int32_t>(destination.x - static_cast<float>(pos.x)),
            static_cast<int32_t>(destination.y - static_cast<float>(pos.y))};
}

void ZTShuffleTiles::placeTile(ztGridSize pos, const ztShuffleTile& tile)
{
    ztQuad3 q = originalTile(pos);
    const CGPoint step = targetGrid()->step();
    // The tile starts from its original place each frame, moved by the offset in cells times the
    // cell size, truncated to whole units.
    const float dx = std::trunc(tile.offset.x * step.x), dy = std::trunc(tile.offset.y * step.y);
    for (ztVertex3F* corner : {&q.bl, &q.br, &q.tl, &q.tr}) {
        corner->x += dx;
        corner->y += dy;
    }
    setTile(pos, q);
}

void ZTShuffleTiles::update(float t)
{
    if (!targetGrid()) return;
    // The records are in storage order.
    for (ztShuffleTile& tile : tiles_) {
        // Offsets grow linearly, reaching the full delta at t = 1.
        tile.offset = {static_cast<float>(tile.delta.x) * t, static_cast<float>(tile.delta.y) * t};
        placeTile({static_cast<int32_t>(tile.cell.x), static_cast<int32_t>(tile.cell.y)}, tile);
    }
}

// ---- fade-outs ----

namespace {
// The sixth power keeps the ratio near 0 well inside the front and rises steeply near 1.
float fadePower(float ratio) { return std::pow(ratio, 6.0f); }
}  // namespace

void ZTFadeOutTRTiles::update(float t)
{
    if (!targetGrid()) return;
    for (int32_t i = 0; i < gridSize_.x; ++i) {
        for (int32_t j = 0; j < gridSize_.y; ++j) {
            const float distance = testFunc({i, j}, t);
            // 0 turns the tile off, under 1 shrinks it, 1 or more leaves it whole.
            if (distance == 0)
                turnOffTile({i, j});
            else if (distance < 1)
                transformTile({i, j}, distance);
            else
                turnOnTile({i, j});
        }
    }
}

float ZTFadeOutTRTiles::testFunc(ztGridSize pos, float time) const
{
    // The front at (x + y)·t; at t = 0 it is 0 and all tiles stay whole.
    const float n = static_cast<float>(gridSize_.x) * time + static_cast<float>(gridSize_.y) * time;
    if (n == 0) return 1;
    // On 18 × 12 at t = 0.5 the front is 15, so tile (5, 5) keeps (10/15)^6, about 0.09 of its
    // size; tile (0, 0) gives 0 and goes off.
    return fadePower(static_cast<float>(pos.x + pos.y) / n);
}

void ZTFadeOutTRTiles::transformTile(ztGridSize pos, float distance) { shrinkTile(pos, distance, true); }

void ZTFadeOutTRTiles::shrinkTile(ztGridSize pos, float distance, bool horizontally)
{
    ztQuad3 q = originalTile(pos);
    const CGPoint step = targetGrid()->step();
    // Each side moves in by half a step times (1 − distance): distance 0.5 leaves a centred tile
    // of half size.
    const float sx = horizontally ? step.x / 2 * (1 - distance) : 0;
    const float sy = step.y / 2 * (1 - distance);
    q.bl.x += sx;
    q.bl.y += sy;
    q.br.x -= sx;
    q.br.y += sy;
    q.tl.x += sx;
    q.tl.y -= sy;
    q.tr.x -= sx;
    q.tr.y -= sy;
    setTile(pos, q);
}

float ZTFadeOutBLTiles::testFunc(ztGridSize pos, float time) const
{
    // The bottom-left tile always stays whole.
    if (pos.x + pos.y == 0) return 1;
    // The front starts at x + y and falls to 0; tiles whose i + j exceeds it shrink.
    const float n = static_cast<float>(gridSize_.x) * (1 - time) + static_cast<float>(gridSize_.y) * (1 - time);
    return fadePower(n / static_cast<float>(pos.x + pos.y));
}

float ZTFadeOutUpTiles::testFunc(ztGridSize pos, float time) const
{
    // Only the row number counts; row 0 goes off as soon as t is above 0.
    const float n = static_cast<float>(gridSize_.y) * time;
    if (n == 0) return 1;
    return fadePower(static_cast<float>(pos.y) / n);
}

void ZTFadeOutUpTiles::transformTile(ztGridSize pos, float distance) { shrinkTile(pos, distance, false); }

float ZTFadeOutDownTiles::testFunc(ztGridSize pos, float time) const
{
    // Row 0 always stays whole.
    if (pos.y == 0) return 1;
    return fadePower(static_cast<float>(gridSize_.y) * (1 - time) / static_cast<float>(pos.y));
}

// ---- splits ----

void ZTSplitTiles::startWithTarget(ZTNode* target)
{
    ZTTiledGrid3DAction::startWithTarget(target);
    // The window size is fixed here, so every frame moves by the same distance.
    winSize_ = ZTDirector::sharedDirector()->winSize();
}

void ZTSplitTiles::update(float t)
{
    if (!targetGrid()) return;
    for (int32_t k = 0; k < count_; ++k) {
        // The grid is 1 × count for rows and count × 1 for columns, so one index names each strip.
        const ztGridSize pos = rows_ ? ztGridSize{0, k} : ztGridSize{k, 0};
        ztQuad3 q = originalTile(pos);
        // Odd strips move one way, even ones the other: with 3 rows, rows 0 and 2 go left and row
        // 1 right.
        const float direction = k % 2 == 1 ? 1.0f : -1.0f;
        for (ztVertex3F* corner : {&q.bl, &q.br, &q.tl, &q.tr}) {
            if (rows_)
                corner->x += direction * winSize_.width * t;
            else
                corner->y += direction * winSize_.height * t;
        }
        // At t = 1 each strip has moved a full window width or height, off the screen.
        setTile(pos, q);
    }
}

bool ZTSplitRows::initWithRows(int32_t rows, float duration)
{
    // One column of rows tiles, so each row is one tile moved along x.
    if (!initWithSize({1, rows}, duration)) return false;
    count_ = rows;
    rows_ = true;
    return true;
}

bool ZTSplitCols::initWithCols(int32_t cols, float duration)
{
    // One row of cols tiles, each column moved along y.
    if (!initWithSize({cols, 1}, duration)) return false;
    count_ = cols;
    rows_ = false;
    return true;
}
