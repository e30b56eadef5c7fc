// Transitions that turn the outgoing scene away on its camera, half a turn, and the incoming
// one in from the other side; the zoom-flips shrink the scenes to half size as they turn.
#pragma once

#include "ZTOrientedTransitionScene.h"

// The part the six flips share.
class ZTFlipTransitionBase : public ZTOrientedTransitionScene {
protected:
    struct Shape {
        float angleXIn;   // where round the z axis the incoming scene's orbit tilts (degrees)
        float angleXOut;  // the same for the outgoing scene
        int32_t turnUpWith;  // the orientation with which the incoming orbit starts at 270
        bool zoom;
        bool showAfterSpawn;  // one more show after the incoming spawn
    };
    // Called from onEnter after the base's: hides the incoming scene and runs both orbits.
    void runFlip(const Shape& shape);
};

class ZTFlipXTransition : public ZTTransitionCreator<ZTFlipXTransition, ZTFlipTransitionBase> {
public:
    void onEnter() override;
};

class ZTFlipYTransition : public ZTTransitionCreator<ZTFlipYTransition, ZTFlipTransitionBase> {
public:
    void onEnter() override;
};

class ZTFlipAngularTransition : public ZTTransitionCreator<ZTFlipAngularTransition, ZTFlipTransitionBase> {
public:
    void onEnter() override;
};

class ZTZoomFlipXTransition : public ZTTransitionCreator<ZTZoomFlipXTransition, ZTFlipTransitionBase> {
public:
    void onEnter() override;
};

class ZTZoomFlipYTransition : public ZTTransitionCreator<ZTZoomFlipYTransition, ZTFlipTransitionBase> {
public:
    void onEnter() override;
};

class ZTZoomFlipAngularTransition : public ZTTransitionCreator<ZTZoomFlipAngularTransition, ZTFlipTransitionBase> {
public:
    void onEnter() override;
};
