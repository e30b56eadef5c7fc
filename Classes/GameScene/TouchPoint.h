// Where a touch is in GL space: any one touch of the set, as every game layer reads it.
#pragma once

#include "ZTDirector.h"
#include "view/ZTTouch.h"

inline CGPoint touchPointGL(ZTTouchSet* touches)
{
    ZTTouch* touch = touches->anyObject();
    return ZTDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
}
