// Hands the GL view's touch phases to registered handlers: targeted handlers first (each may
// claim a touch and swallow it), then standard handlers with what is left. Lower priority
// values come first; among equals the newest registration comes first. Registration changes
// made while a dispatch runs are queued and applied when it ends.
#pragma once

#include <vector>

#include "view/EAGLTouchDelegate.h"
#include "ZTArray.h"
#include "ZTSharedInstance.h"
#include "ZTTouchDelegateProtocol.h"
#include "ZTTouchHandler.h"

class ZTTouchDispatcher : public ZTObject, public ZTSharedInstance<ZTTouchDispatcher>, public EAGLTouchDelegate {
public:
    static ZTTouchDispatcher* sharedDispatcher() { return sharedInstance(); }
    static void purgeSharedDispatcher() { purgeSharedInstance(); }

    ZTTouchDispatcher();
    [[nodiscard]] bool init();

    // Raises the invalid-argument error "Delegate already added to touch dispatcher." when the
    // delegate already has a handler of the same kind.
    void addStandardDelegate(ZTStandardTouchDelegate* delegate, int priority);
    void addTargetedDelegate(ZTTargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    // Removes the delegate's targeted and standard handlers; an unknown delegate is ignored.
    void removeDelegate(ZTObject* delegate);
    void removeAllDelegates();
    // Not provided: asserts.
    void setPriority(int priority, ZTObject* delegate);

    bool dispatchEvents() const { return dispatchEvents_; }
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }

    // The view's entry points; they drop the touches while dispatchEvents is off.
    void touchesBegan(ZTTouchSet* touches, ZTEvent* event) override;
    void touchesMoved(ZTTouchSet* touches, ZTEvent* event) override;
    void touchesEnded(ZTTouchSet* touches, ZTEvent* event) override;
    void touchesCancelled(ZTTouchSet* touches, ZTEvent* event) override;

    // One dispatch of phase 0 began, 1 moved, 2 ended, 3 cancelled.
    void touches(ZTTouchSet* touches, ZTEvent* event, unsigned idx);

    // Inserts at the priority position, without queueing; raises on a duplicate delegate.
    void forceAddHandler(ZTTouchHandler* handler, ZTArray* array);

    ZTArray* targetedHandlers() const { return targetedHandlers_; }
    ZTArray* standardHandlers() const { return standardHandlers_; }
    bool isLocked() const { return locked_; }

private:
    void addHandler(ZTTouchHandler* handler, ZTArray* array);
    void forceRemoveDelegate(ZTObject* delegate);
    void forceRemoveAllDelegates();
    void applyQueuedChanges();

    Ref<ZTArray> targetedHandlers_;
    Ref<ZTArray> standardHandlers_;
    bool locked_ = false;
    bool toAdd_ = false;
    bool toRemove_ = false;
    Ref<ZTArray> handlersToAdd_;
    // Counted, so a delegate whose last other reference goes during the dispatch stays a
    // valid identity until its removal is applied.
    std::vector<Ref<ZTObject>> handlersToRemove_;
    bool toQuit_ = false;
    bool dispatchEvents_ = true;
    // The standard handlers' set when targeted handlers may swallow from it; reused.
    ZTTouchSet standardTouches_;
};
