// A transition with a side to turn from: the base of the flips.
#pragma once

#include <cstdint>

#include "ZTTransitionScene.h"

class ZTOrientedTransitionScene : public ZTTransitionCreator<ZTOrientedTransitionScene, ZTTransitionScene> {
public:
    // Orientation 0.
    [[nodiscard]] bool initWithDuration(float duration, ZTScene* scene) override;
    [[nodiscard]] virtual bool initWithDuration(float duration, ZTScene* scene, int32_t orientation);

    // 0 or 1: which way a flip turns (the X and angular flips turn the other way round from
    // the Y flips for the same value).
    int32_t orientation() const { return orientation_; }

protected:
    int32_t orientation_ = 0;
};
