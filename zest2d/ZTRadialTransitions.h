// Radial wipes: a snapshot of the outgoing scene is swept away like a clock hand, uncovering
// the live incoming scene.
#pragma once

#include "ZTProgressTimer.h"
#include "ZTTransitionScene.h"

// The tag of the radial transitions' sweeping snapshot.
inline constexpr int32_t kSceneRadial = static_cast<int32_t>(0xC001u);

// Anticlockwise.
class ZTRadialCCWTransition : public ZTTransitionCreator<ZTRadialCCWTransition, ZTTransitionScene> {
public:
    void sceneOrder() override;
    void onEnter() override;
    void onExit() override;
    virtual ZTProgressTimerType radialType();
};

class ZTRadialCWTransition : public ZTTransitionCreator<ZTRadialCWTransition, ZTRadialCCWTransition> {
public:
    ZTProgressTimerType radialType() override;
};
