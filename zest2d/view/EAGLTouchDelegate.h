// What the GL view hands its four touch phases to (the touch dispatcher).
#pragma once

#include "view/ZTTouch.h"

class EAGLTouchDelegate {
public:
    virtual ~EAGLTouchDelegate() = default;
    virtual void touchesBegan(ZTTouchSet* touches, ZTEvent* event) = 0;
    virtual void touchesMoved(ZTTouchSet* touches, ZTEvent* event) = 0;
    virtual void touchesEnded(ZTTouchSet* touches, ZTEvent* event) = 0;
    virtual void touchesCancelled(ZTTouchSet* touches, ZTEvent* event) = 0;
};
