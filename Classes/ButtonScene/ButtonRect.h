// The hit rectangle of the bar buttons and the sound switch (the sprite's box from its position and
// unscaled size, with 10 points cut off its right and top edges).
#pragma once

#include "GameScene/TouchPoint.h"
#include "ZTNode.h"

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
