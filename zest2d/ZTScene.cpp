#include "ZTScene.h"

#include "ZTDirector.h"

bool ZTScene::init()
{
    if (!ZTNode::init()) return false;
    isRelativeAnchorPoint_ = false;
    // Assigned directly: the size below recomputes the anchor in pixels, or leaves it at zero
    // when the window has no size yet.
    anchorPoint_ = {0.5f, 0.5f};
    setContentSize(ZTDirector::sharedDirector()->winSize());
    return true;
}
