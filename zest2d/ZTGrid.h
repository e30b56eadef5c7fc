// Render-to-texture effect grids. For now only the face a node's visit sees: a grid that is
// active captures the node's subtree between beforeDraw and afterDraw.
#pragma once

#include "ZTObject.h"

class ZTNode;

class ZTGridBase : public ZTObject {
public:
    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // Starts capturing what the subtree draws.
    virtual void beforeDraw() {}
    // Ends the capture and draws it for the target node.
    virtual void afterDraw(ZTNode* target) { (void)target; }

protected:
    bool active_ = false;
};
