// The root node that the director runs.
#pragma once

#include "ZTNode.h"

class ZTScene : public ZTNodeCreator<ZTScene> {
public:
    [[nodiscard]] bool init() override;
    // Transitions answer true: the director then skips the enter/exit calls they make.
    virtual bool isTransition() const { return false; }
};
