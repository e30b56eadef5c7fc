// The tile effects: they cut the node's picture into tiles of a tiled grid and shake,
// shatter, shuffle, fade out, turn off, lift or split them.
#pragma once

#include <vector>

#include "ZTGridAction.h"

// ---- shaking and lifting ----

// Every tile jittered by a random amount each frame.
class ZTShakyTiles3D : public ZTGridActionCreator<ZTShakyTiles3D, ZTShakeEffect<ZTTiledGrid3DAction>> {
public:
    void update(float t) override;
};

// The tiles jittered once, in the first frame, and left so (also when started again).
class ZTShatteredTiles3D : public ZTGridActionCreator<ZTShatteredTiles3D, ZTShakeEffect<ZTTiledGrid3DAction>> {
public:
    void update(float t) override;
    bool once() const { return once_; }

private:
    bool once_ = false;
};

// Whole tiles lifted flat along a wave.
class ZTWavesTiles3D : public ZTGridActionCreator<ZTWavesTiles3D, ZTWaveEffect<ZTTiledGrid3DAction>> {
public:
    void update(float t) override;
};

// Tiles jump up and down, neighbours in turn.
class ZTJumpTiles3D : public ZTGridActionCreator<ZTJumpTiles3D, ZTWaveEffect<ZTTiledGrid3DAction>> {
public:
    [[nodiscard]] bool initWithJumps(int32_t jumps, float amplitude, ztGridSize gridSize, float duration)
    {
        return initWithWaves(jumps, amplitude, gridSize, duration);
    }
    void update(float t) override;
    int32_t jumps() const { return waves_; }
};

// ---- turn-off order and shuffle ----

// The tiles in an order shuffled at each start, from the C generator seeded with `seed`
// (left as it is for -1).
class ZTTileOrderAction : public ZTTiledGrid3DAction {
public:
    [[nodiscard]] bool initWithSeed(int32_t seed, ztGridSize gridSize, float duration);
    [[nodiscard]] bool initCopy(ZTTileOrderAction& fresh) const { return fresh.initWithSeed(seed_, gridSize_, duration_); }
    void startWithTarget(ZTNode* target) override;

    static void shuffle(int32_t* array, int32_t count) { ztGridShuffle(array, count); }
    int32_t seed() const { return seed_; }
    const std::vector<int32_t>& tilesOrder() const { return tilesOrder_; }

protected:
    int32_t seed_ = 0;
    int32_t tilesCount_ = 0;
    std::vector<int32_t> tilesOrder_;
};

// Tiles go off one by one in the shuffled order until, at the end, none is left.
class ZTTurnOffTiles : public ZTGridActionCreator<ZTTurnOffTiles, ZTTileOrderAction> {
public:
    void update(float t) override;
};

// One tile of a shuffle: where it is (in cells), where it started and how far it goes.
struct ztShuffleTile {
    CGPoint offset = CGPointZero;
    CGPoint cell = CGPointZero;
    ztGridSize delta;
};

// Every tile slides to the place of another one.
class ZTShuffleTiles : public ZTGridActionCreator<ZTShuffleTiles, ZTTileOrderAction> {
public:
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;

    // From the tile's own place to its destination, in cells.
    ztGridSize getDelta(ztGridSize pos) const;
    void placeTile(ztGridSize pos, const ztShuffleTile& tile);

private:
    std::vector<ztShuffleTile> tiles_;
};

// ---- fade-outs ----

// Tiles shrink away as a front crosses the grid from the bottom-left to the top-right corner.
class ZTFadeOutTRTiles : public ZTGridActionCreator<ZTFadeOutTRTiles, ZTTiledGrid3DAction> {
public:
    void update(float t) override;
    // How much of the tile at pos is left at time t: 0 gone, 1 or more whole.
    virtual float testFunc(ztGridSize pos, float time) const;
    // Shrinks the tile towards its centre to the part `distance` left.
    virtual void transformTile(ztGridSize pos, float distance);

protected:
    // The shrinking shared by the fade-outs: horizontally too, or only vertically.
    void shrinkTile(ztGridSize pos, float distance, bool horizontally);
};

// From the top-right corner towards the bottom-left one.
class ZTFadeOutBLTiles : public ZTGridActionCreator<ZTFadeOutBLTiles, ZTFadeOutTRTiles> {
public:
    float testFunc(ztGridSize pos, float time) const override;
};

// Rows shrink flat, from the bottom up.
class ZTFadeOutUpTiles : public ZTGridActionCreator<ZTFadeOutUpTiles, ZTFadeOutTRTiles> {
public:
    float testFunc(ztGridSize pos, float time) const override;
    void transformTile(ztGridSize pos, float distance) override;
};

// From the top down.
class ZTFadeOutDownTiles : public ZTGridActionCreator<ZTFadeOutDownTiles, ZTFadeOutUpTiles> {
public:
    float testFunc(ztGridSize pos, float time) const override;
};

// ---- splits ----

// Alternate rows or columns slide out of the window in opposite directions.
class ZTSplitTiles : public ZTTiledGrid3DAction {
public:
    // Reads the window size after the grid action's start.
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;

protected:
    // Rows move along x (a 1 x count grid), columns along y (count x 1).
    int32_t count_ = 0;
    bool rows_ = true;
    CGSize winSize_ = CGSizeZero;
};

class ZTSplitRows : public ZTGridActionCreator<ZTSplitRows, ZTSplitTiles> {
public:
    [[nodiscard]] bool initWithRows(int32_t rows, float duration);
    [[nodiscard]] bool initCopy(ZTSplitRows& fresh) const { return fresh.initWithRows(count_, duration_); }
};

class ZTSplitCols : public ZTGridActionCreator<ZTSplitCols, ZTSplitTiles> {
public:
    [[nodiscard]] bool initWithCols(int32_t cols, float duration);
    [[nodiscard]] bool initCopy(ZTSplitCols& fresh) const { return fresh.initWithCols(count_, duration_); }
};
