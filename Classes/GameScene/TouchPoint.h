// Where one touch of a set lies in GL space, as the play scene's layers read their touches.
#pragma once

#include "ZTDirector.h"
#include "view/ZTTouch.h"

inline CGPoint glPoint(ZTTouchSet* touches)
{
    ZTTouch* touch = touches->anyObject();
    return ZTDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
}
