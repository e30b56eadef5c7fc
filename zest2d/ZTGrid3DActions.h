// The vertex effects: they deform the node's picture by moving the vertices of a shared-vertex
// grid every frame (waves, flips, a lens, ripples, shaking, liquid, twirls and a page turn).
#pragma once

#include "ZTGridAction.h"

// A cone-shaped page curl that turns the page away over the action.
class ZTPageTurn3D : public ZTGridActionCreator<ZTPageTurn3D, ZTGrid3DAction> {
public:
    void update(float t) override;
};
