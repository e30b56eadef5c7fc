// A cross-fade: snapshots of both scenes, taken when the transition starts, blended from the
// outgoing picture into the incoming one. The live scenes are not drawn meanwhile.
#pragma once

#include "ZTTransitionScene.h"

class ZTRenderTexture;

class ZTCrossFadeTransition : public ZTTransitionCreator<ZTCrossFadeTransition, ZTTransitionScene> {
public:
    void onEnter() override;
    void onExit() override;
    // Draws nothing: only the snapshots show.
    void draw() override;

private:
    // A window-sized render texture centred in the window holding a picture of `scene`
    // (blank when there is none).
    ZTRenderTexture* snapshotOf(ZTScene* scene);
};
