// Grid effects are interval actions that install a grid of their kind on their node when they
// start (or keep the node's present one when it was asked to be reused) and rewrite its mesh
// every frame. Here: their bases, and the two instant actions that switch a node's grid off or
// ask for its reuse.
#pragma once

#include "ZTGrid3D.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTMacros.h"
#include "ZTNode.h"
#include "ZTTiledGrid3D.h"

// The static constructors of the grid actions, on top of the common ones.
template <class Derived, class Base>
class ZTGridActionCreator : public ZTActionCreator<Derived, Base> {
    using Creator = ZTActionCreator<Derived, Base>;

public:
    template <class... A>
    [[nodiscard]] static Derived* actionWithSize(A... args) { return Creator::build([&](Derived* a) { return a->initWithSize(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithWaves(A... args) { return Creator::build([&](Derived* a) { return a->initWithWaves(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithRange(A... args) { return Creator::build([&](Derived* a) { return a->initWithRange(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithSeed(A... args) { return Creator::build([&](Derived* a) { return a->initWithSeed(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithJumps(A... args) { return Creator::build([&](Derived* a) { return a->initWithJumps(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithRows(A... args) { return Creator::build([&](Derived* a) { return a->initWithRows(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithCols(A... args) { return Creator::build([&](Derived* a) { return a->initWithCols(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithTimes(A... args) { return Creator::build([&](Derived* a) { return a->initWithTimes(args...); }); }
};

class ZTGridAction : public ZTGridActionCreator<ZTGridAction, ZTIntervalAction> {
public:
    [[nodiscard]] virtual bool initWithSize(ztGridSize gridSize, float duration);
    [[nodiscard]] bool initCopy(ZTGridAction& fresh) const { return fresh.initWithSize(gridSize_, duration_); }

    // Installs a new grid of this action's kind, switched on, or reuses the node's grid when a
    // reuse is pending: then that grid must be active, of this size and kind, or "GridBase" /
    // "Cannot reuse grid" is raised.
    void startWithTarget(ZTNode* target) override;
    // A new grid of this action's kind and size; the base raises "GridBase" / "Abstract class
    // needs implementation".
    [[nodiscard]] virtual Ref<ZTGridBase> grid() const;
    // This action running backwards.
    ZTFiniteTimeAction* reverse() const override;

    ztGridSize gridSize() const { return gridSize_; }
    void setGridSize(ztGridSize gridSize) { gridSize_ = gridSize; }

protected:
    // The grid is of this action's kind (its class or a subclass).
    virtual bool isGridOfKind(const ZTGridBase* grid) const;

    ztGridSize gridSize_;
};

// The part shared by the two mesh kinds: the grid they make and the node's grid as that kind.
template <class GridT>
class ZTGridKindAction : public ZTGridAction {
public:
    [[nodiscard]] Ref<ZTGridBase> grid() const override
    {
        return GridT::make(gridSize_);
    }

protected:
    bool isGridOfKind(const ZTGridBase* grid) const override { return dynamic_cast<const GridT*>(grid) != nullptr; }
    // None when not running or when the node's grid has since been replaced by another kind.
    GridT* targetGrid() const { return target_ ? dynamic_cast<GridT*>(target_->grid()) : nullptr; }
    // The same for the vertex and tile accessors, which need a running action.
    GridT* runningGrid() const
    {
        GridT* g = targetGrid();
        ZTAssert(g, "Grid action: not running on a node with its grid");
        return g;
    }
};

// Base of the vertex effects.
class ZTGrid3DAction : public ZTGridActionCreator<ZTGrid3DAction, ZTGridKindAction<ZTGrid3D>> {
public:
    ztVertex3F vertex(ztGridSize pos) const { return runningGrid()->vertex(pos); }
    ztVertex3F originalVertex(ztGridSize pos) const { return runningGrid()->originalVertex(pos); }
    void setVertex(ztGridSize pos, ztVertex3F vertex) { runningGrid()->setVertex(pos, vertex); }

protected:
    // Writes f(i, j, undeformed vertex) to every vertex (i, j) with first <= i <= x - last and
    // first <= j <= y - last; nothing when the node's grid is gone.
    template <class F>
    void mapVertices(F&& f, int32_t first = 0, int32_t last = 0)
    {
        ZTGrid3D* g = targetGrid();
        if (!g) return;
        const ztGridSize size = g->gridSize();
        for (int32_t i = first; i <= size.x - last; ++i)
            for (int32_t j = first; j <= size.y - last; ++j) g->setVertex({i, j}, f(i, j, g->originalVertex({i, j})));
    }
};

// Base of the tile effects.
class ZTTiledGrid3DAction : public ZTGridActionCreator<ZTTiledGrid3DAction, ZTGridKindAction<ZTTiledGrid3D>> {
public:
    ztQuad3 tile(ztGridSize pos) const { return runningGrid()->tile(pos); }
    ztQuad3 originalTile(ztGridSize pos) const { return runningGrid()->originalTile(pos); }
    void setTile(ztGridSize pos, const ztQuad3& coords) { runningGrid()->setTile(pos, coords); }

protected:
    // Writes f(i, j, undeformed tile) to every tile (i, j); nothing when the node's grid is gone.
    template <class F>
    void mapTiles(F&& f)
    {
        ZTTiledGrid3D* g = targetGrid();
        if (!g) return;
        const ztGridSize size = g->gridSize();
        for (int32_t i = 0; i < size.x; ++i)
            for (int32_t j = 0; j < size.y; ++j) g->setTile({i, j}, f(i, j, g->originalTile({i, j})));
    }
    // The undeformed tile back in place.
    void turnOnTile(ztGridSize pos) { setTile(pos, originalTile(pos)); }
    // All twelve coordinates 0: the tile collapses to a point and disappears.
    void turnOffTile(ztGridSize pos) { setTile(pos, ztQuad3{}); }
};

// A grid effect with an amplitude that the amplitude wrappers can drive.
template <class Base>
class ZTAmplitudeEffect : public Base {
public:
    float amplitude() const { return amplitude_; }
    void setAmplitude(float amplitude) { amplitude_ = amplitude; }
    float amplitudeRate() const { return amplitudeRate_; }
    void setAmplitudeRate(float amplitudeRate) override { amplitudeRate_ = amplitudeRate; }
    float getAmplitudeRate() const override { return amplitudeRate_; }

protected:
    // amplitude x amplitudeRate.
    float scaledAmplitude() const { return amplitude_ * amplitudeRate_; }

    float amplitude_ = 0;
    float amplitudeRate_ = 1.0f;
};

// The effects made of a number of waves and an amplitude, over either mesh kind.
template <class Base>
class ZTWaveEffect : public ZTAmplitudeEffect<Base> {
public:
    [[nodiscard]] bool initWithWaves(int32_t waves, float amplitude, ztGridSize gridSize, float duration)
    {
        if (!this->initWithSize(gridSize, duration)) return false;
        waves_ = waves;
        this->amplitude_ = amplitude;
        this->amplitudeRate_ = 1.0f;
        return true;
    }
    [[nodiscard]] bool initCopy(ZTWaveEffect& fresh) const
    {
        return fresh.initWithWaves(waves_, this->amplitude_, this->gridSize_, this->duration_);
    }
    int32_t waves() const { return waves_; }

protected:
    int32_t waves_ = 0;
};

// The effects that shake by a random range, over either mesh kind.
template <class Base>
class ZTShakeEffect : public Base {
public:
    [[nodiscard]] bool initWithRange(int32_t range, bool shakeZ, ztGridSize gridSize, float duration)
    {
        if (!this->initWithSize(gridSize, duration)) return false;
        randrange_ = range;
        shakeZ_ = shakeZ;
        return true;
    }
    [[nodiscard]] bool initCopy(ZTShakeEffect& fresh) const
    {
        return fresh.initWithRange(randrange_, shakeZ_, this->gridSize_, this->duration_);
    }
    int32_t randrange() const { return randrange_; }
    bool shakeZ() const { return shakeZ_; }

protected:
    int32_t randrange_ = 0;
    bool shakeZ_ = false;
};

// Pi in single precision, as every grid effect uses it.
inline constexpr float kZTGridPi = 3.1415927f;

// The phase of `waves` full waves at time t: 2 pi t waves.
float ztGridWavePhase(float t, int32_t waves);
// A shake in -range .. range - 1 from the C generator; a range of 0 shakes nothing and draws nothing.
int32_t ztGridShake(int32_t range);
// Shuffles the first n elements with the C generator, from the last one down.
void ztGridShuffle(int32_t* array, int32_t n);

// Switches the node's grid off when it has an active one.
class ZTStopGrid : public ZTActionCreator<ZTStopGrid, ZTInstantAction> {
public:
    void startWithTarget(ZTNode* target) override;
};

// Raises the reuse count of the node's active grid by `times`. A copy starts from a count of 0.
class ZTReuseGrid : public ZTGridActionCreator<ZTReuseGrid, ZTInstantAction> {
public:
    [[nodiscard]] bool initWithTimes(int32_t times);
    void startWithTarget(ZTNode* target) override;
    int32_t times() const { return t_; }

private:
    int32_t t_ = 0;
};
