// The vertex effects: they deform the node's picture by moving the vertices of a shared-vertex
// grid every frame (waves, flips, a lens, ripples, shaking, liquid, twirls and a page turn).
#pragma once

#include "ZTGridAction.h"

// Waves along z.
class ZTWaves3D : public ZTGridActionCreator<ZTWaves3D, ZTWaveEffect<ZTGrid3DAction>> {
public:
    void update(float t) override;
};

// The picture turns half round its vertical middle (a 1 x 1 grid).
class ZTFlipX3D : public ZTGridActionCreator<ZTFlipX3D, ZTGrid3DAction> {
public:
    // Raises "FlipX3D" / "Grid size must be (1,1)" for any other size.
    [[nodiscard]] bool initWithSize(ztGridSize gridSize, float duration) override;
    [[nodiscard]] bool initWithDuration(float duration) { return ZTGrid3DAction::initWithSize({1, 1}, duration); }
    void update(float t) override;

protected:
    // The turn about the axis across `columns` (the vertical middle) or across rows.
    void flip(float t, bool columns);
};

// The same round its horizontal middle.
class ZTFlipY3D : public ZTGridActionCreator<ZTFlipY3D, ZTFlipX3D> {
public:
    void update(float t) override;
};

// A lens bulging the picture towards the eye; recomputed only when it moves.
class ZTLens3D : public ZTGridActionCreator<ZTLens3D, ZTGrid3DAction> {
public:
    [[nodiscard]] bool initWithPosition(CGPoint position, float radius, ztGridSize gridSize, float duration);
    [[nodiscard]] bool initCopy(ZTLens3D& fresh) const { return fresh.initWithPosition(position_, radius_, gridSize_, duration_); }
    void update(float t) override;

    CGPoint position() const { return position_; }
    void setPosition(CGPoint position) { position_ = position; }
    float lensEffect() const { return lensEffect_; }
    void setLensEffect(float lensEffect) { lensEffect_ = lensEffect; }

private:
    CGPoint position_ = CGPointZero;
    float radius_ = 0;
    float lensEffect_ = 0.7f;
    CGPoint lastPosition_{-1, -1};
};

// Rings spreading from a point, fading towards the radius.
class ZTRipple3D : public ZTGridActionCreator<ZTRipple3D, ZTAmplitudeEffect<ZTGrid3DAction>> {
public:
    [[nodiscard]] bool initWithPosition(CGPoint position, float radius, int32_t waves, float amplitude, ztGridSize gridSize,
                                        float duration);
    [[nodiscard]] bool initCopy(ZTRipple3D& fresh) const
    {
        return fresh.initWithPosition(position_, radius_, waves_, amplitude_, gridSize_, duration_);
    }
    void update(float t) override;

    CGPoint position() const { return position_; }
    void setPosition(CGPoint position) { position_ = position; }

private:
    CGPoint position_ = CGPointZero;
    float radius_ = 0;
    int32_t waves_ = 0;
};

// Every vertex jittered by a random amount each frame.
class ZTShaky3D : public ZTGridActionCreator<ZTShaky3D, ZTShakeEffect<ZTGrid3DAction>> {
public:
    void update(float t) override;
};

// The inner vertices sway in x and y; the border stays.
class ZTLiquid : public ZTGridActionCreator<ZTLiquid, ZTWaveEffect<ZTGrid3DAction>> {
public:
    void update(float t) override;
};

// Waves in the picture's plane: x swayed by y (vertical), then y by x (horizontal).
class ZTWaves : public ZTGridActionCreator<ZTWaves, ZTWaveEffect<ZTGrid3DAction>> {
public:
    [[nodiscard]] bool initWithWaves(int32_t waves, float amplitude, bool horizontal, bool vertical, ztGridSize gridSize,
                                     float duration);
    [[nodiscard]] bool initCopy(ZTWaves& fresh) const
    {
        return fresh.initWithWaves(waves_, amplitude_, horizontal_, vertical_, gridSize_, duration_);
    }
    void update(float t) override;

private:
    bool vertical_ = false;
    bool horizontal_ = false;
};

// The picture twisted round a point, more the further a vertex is from the grid's middle.
class ZTTwirl : public ZTGridActionCreator<ZTTwirl, ZTAmplitudeEffect<ZTGrid3DAction>> {
public:
    [[nodiscard]] bool initWithPosition(CGPoint position, int32_t twirls, float amplitude, ztGridSize gridSize, float duration);
    [[nodiscard]] bool initCopy(ZTTwirl& fresh) const
    {
        return fresh.initWithPosition(position_, twirls_, amplitude_, gridSize_, duration_);
    }
    void update(float t) override;

    CGPoint position() const { return position_; }
    void setPosition(CGPoint position) { position_ = position; }

private:
    CGPoint position_ = CGPointZero;
    int32_t twirls_ = 0;
};

// A cone-shaped page curl that turns the page away over the action.
class ZTPageTurn3D : public ZTGridActionCreator<ZTPageTurn3D, ZTGrid3DAction> {
public:
    void update(float t) override;
};
