// The two kinds of touch receivers. Engine objects (layers, menus) implement them; the touch
// dispatcher holds a counted reference to the object while it is registered.
#pragma once

#include "view/ZTTouch.h"

// Phase bits of a handler's enabled operations.
enum {
    kZTTouchBitBegan = 1,
    kZTTouchBitMoved = 2,
    kZTTouchBitEnded = 4,
    kZTTouchBitCancelled = 8,
    kZTTouchBitsAll = 15,
};

// Receives the whole set of touches of each phase that no targeted handler swallowed.
class ZTStandardTouchDelegate {
public:
    virtual ~ZTStandardTouchDelegate() = default;
    virtual void ztTouchesBegan(ZTTouchSet* touches, ZTEvent* event) { (void)touches, (void)event; }
    virtual void ztTouchesMoved(ZTTouchSet* touches, ZTEvent* event) { (void)touches, (void)event; }
    virtual void ztTouchesEnded(ZTTouchSet* touches, ZTEvent* event) { (void)touches, (void)event; }
    virtual void ztTouchesCancelled(ZTTouchSet* touches, ZTEvent* event) { (void)touches, (void)event; }
    // The phases whose operations the delegate implements (kZTTouchBit...); the dispatcher
    // calls only those. Operations left out are empty, so the default of all is harmless.
    virtual int standardTouchPhases() const { return kZTTouchBitsAll; }
};

// Offered one touch at a time: claims it in began, then receives only the touches it claimed.
class ZTTargetedTouchDelegate {
public:
    virtual ~ZTTargetedTouchDelegate() = default;
    virtual bool ztTouchBegan(ZTTouch* touch, ZTEvent* event) = 0;
    virtual void ztTouchMoved(ZTTouch* touch, ZTEvent* event) { (void)touch, (void)event; }
    virtual void ztTouchEnded(ZTTouch* touch, ZTEvent* event) { (void)touch, (void)event; }
    virtual void ztTouchCancelled(ZTTouch* touch, ZTEvent* event) { (void)touch, (void)event; }
    // As for standard delegates; began is always called.
    virtual int targetedTouchPhases() const { return kZTTouchBitsAll; }
};
