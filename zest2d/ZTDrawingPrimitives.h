// The engine's line and point drawing. They use the current GL colour, line width / point
// size and blend function, which the caller sets.
#pragma once

#include "ZTGeometry.h"

void ztDrawPoint(CGPoint point);
void ztDrawLine(CGPoint origin, CGPoint destination);
