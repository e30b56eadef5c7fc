// Whether one rectangle lies entirely inside another (edges may touch).
#pragma once

#include "ZTGeometry.h"

inline bool rectContainsRect(const CGRect& outer, const CGRect& inner)
{
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height;
}
