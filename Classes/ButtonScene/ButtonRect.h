// What the front end's touch handlers share: the touch's point in GL space, and the hit
// rectangle of the bar buttons and the sound switch (the sprite's box from its position and
// unscaled size, with 10 points cut off its right and top edges).
#pragma once

#include "ZTDirector.h"
#include "ZTNode.h"
#include "view/ZTTouch.h"

// Any one touch of the set.
inline CGPoint touchPointGL(ZTTouchSet* touches)
{
    ZTTouch* touch = touches->anyObject();
    return ZTDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
}

inline CGRect barButtonRect(const ZTNode* sprite)
{
    const CGPoint p = sprite->position();
    const CGSize s = sprite->contentSize();
    return {{p.x - s.width / 2, p.y - s.height / 2}, {s.width - 10, s.height - 10}};
}

inline bool barButtonHolds(const ZTNode* sprite, CGPoint p)
{
    return sprite && CGRectContainsPoint(barButtonRect(sprite), p);
}
