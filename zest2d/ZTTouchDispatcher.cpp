/*
 * Routes each touch phase from the view to targeted handlers first, which claim touches in began
 * and may swallow them, then to standard handlers with the touches that are left. forceAddHandler
 * keeps both handler arrays sorted, lower priority first and newest first among equals. While
 * touches() runs, locked_ is set, so add, remove and remove-all requests are queued in
 * handlersToAdd_, handlersToRemove_ and toQuit_. applyQueuedChanges then applies removals, then
 * additions, then the remove-all, in that order.
 */
#include "ZTTouchDispatcher.h"

#include "ZTException.h"
#include "ZTMacros.h"

namespace {

// Per phase: the standard set operation, the targeted single-touch operation of the later
// phases (began has its own, answering the claim) and the phase bit.
struct HandlerHelperData {
    void (ZTStandardTouchDelegate::*touchesSel)(ZTTouchSet*, ZTEvent*);
    void (ZTTargetedTouchDelegate::*touchSel)(ZTTouch*, ZTEvent*);
    int type;
};

// Indexed by the phase number kBegan..kCancelled. Began's targeted entry is null because touches()
// calls ztTouchBegan directly to get the claim answer.
constexpr HandlerHelperData kHandlerHelperData[4] = {
    {&ZTStandardTouchDelegate::ztTouchesBegan, nullptr, kZTTouchBitBegan},
    {&ZTStandardTouchDelegate::ztTouchesMoved, &ZTTargetedTouchDelegate::ztTouchMoved, kZTTouchBitMoved},
    {&ZTStandardTouchDelegate::ztTouchesEnded, &ZTTargetedTouchDelegate::ztTouchEnded, kZTTouchBitEnded},
    {&ZTStandardTouchDelegate::ztTouchesCancelled, &ZTTargetedTouchDelegate::ztTouchCancelled, kZTTouchBitCancelled},
};

enum { kBegan = 0, kMoved = 1, kEnded = 2, kCancelled = 3 };

// Tells the two handler kinds apart by dynamic type, so a queued handler can be sent to its own
// array when additions are applied.
bool isTargeted(const ZTTouchHandler* handler) { return dynamic_cast<const ZTTargetedTouchHandler*>(handler); }

}  // namespace

ZTTouchDispatcher::ZTTouchDispatcher() = default;

bool ZTTouchDispatcher::init()
{
    targetedHandlers_ = ztMake<ZTArray>(&ZTArray::initWithCapacity, 8u);
    standardHandlers_ = ztMake<ZTArray>(&ZTArray::initWithCapacity, 4u);
    handlersToAdd_ = ztMake<ZTArray>(&ZTArray::initWithCapacity, 8u);
    handlersToRemove_.reserve(8);
    dispatchEvents_ = true;
    return true;
}

void ZTTouchDispatcher::forceAddHandler(ZTTouchHandler* handler, ZTArray* array)
{
    // Counts the handlers with a strictly lower priority, so the new one goes before any of equal
    // priority. Example: priorities 0, 5, 5, 10 and a new 5 give index 1, ahead of both existing
    // 5s. The duplicate check looks only at this array, so one delegate may hold one handler of
    // each kind.
    uint32_t index = 0;
    for (ZTTouchHandler* existing : array->as<ZTTouchHandler>()) {
        if (existing->delegate() == handler->delegate())
            ZTException::raise(kZTInvalidArgumentException, "Delegate already added to touch dispatcher.");
        if (existing->priority() < handler->priority()) ++index;
    }
    array->insertObject(handler, index);
}

void ZTTouchDispatcher::addHandler(ZTTouchHandler* handler, ZTArray* array)
{
    if (!locked_) {
        forceAddHandler(handler, array);
        return;
    }
    // A second addition of the same kind in one dispatch would only raise when applied.
    const bool targeted = isTargeted(handler);
    // Queued handlers are matched by delegate and kind. A delegate already registered in the
    // arrays is only caught by the raise in forceAddHandler when the queue is applied.
    for (ZTTouchHandler* queued : handlersToAdd_->as<ZTTouchHandler>()) {
        if (queued->delegate() == handler->delegate() && isTargeted(queued) == targeted) return;
    }
    handlersToAdd_->addObject(handler);
    toAdd_ = true;
}

void ZTTouchDispatcher::addStandardDelegate(ZTStandardTouchDelegate* delegate, int priority)
{
    addHandler(ZTStandardTouchHandler::handlerWithDelegate(delegate, priority), standardHandlers_);
}

void ZTTouchDispatcher::addTargetedDelegate(ZTTargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    addHandler(ZTTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches), targetedHandlers_);
}

void ZTTouchDispatcher::forceRemoveDelegate(ZTObject* delegate)
{
    // forceAddHandler raises on a duplicate, so each array holds at most one handler per delegate
    // and the search stops at the first match.
    for (ZTArray* array : {targetedHandlers_.get(), standardHandlers_.get()}) {
        ztArray* data = array->data();
        for (uint32_t i = 0; i < data->count; ++i) {
            if (static_cast<ZTTouchHandler*>(data->elements[i])->delegate() == delegate) {
                array->removeObjectAtIndex(i);
                break;
            }
        }
    }
}

void ZTTouchDispatcher::removeDelegate(ZTObject* delegate)
{
    if (!delegate) return;
    if (!locked_) {
        forceRemoveDelegate(delegate);
        return;
    }
    // Queued first: withdrawing an addition below may drop the last other reference.
    handlersToRemove_.emplace_back(delegate, kZTRetain);
    toRemove_ = true;
    // Removals are applied before additions, so an addition queued earlier in this dispatch
    // must be withdrawn here or it would outlive the removal.
    ztArray* pending = handlersToAdd_->data();
    // Walks backwards so that removing an entry does not shift the entries still to be checked.
    for (uint32_t i = pending->count; i-- > 0;) {
        if (static_cast<ZTTouchHandler*>(pending->elements[i])->delegate() == delegate)
            handlersToAdd_->removeObjectAtIndex(i);
    }
}

void ZTTouchDispatcher::forceRemoveAllDelegates()
{
    standardHandlers_->removeAllObjects();
    targetedHandlers_->removeAllObjects();
}

void ZTTouchDispatcher::removeAllDelegates()
{
    // While locked, the flag is applied last in applyQueuedChanges, after the queued additions, so
    // those are cleared as well.
    if (locked_)
        toQuit_ = true;
    else
        forceRemoveAllDelegates();
}

void ZTTouchDispatcher::setPriority(int priority, ZTObject* delegate)
{
    (void)priority;
    (void)delegate;
    ZTAssert(false, "Set priority no implemented yet. Don't forget to report this bug!");
}

void ZTTouchDispatcher::touches(ZTTouchSet* touches, ZTEvent* event, unsigned idx)
{
    ZTAssert(idx <= 3, "Invalid idx value");
    // Set for the whole dispatch so that delegate callbacks which register or unregister only
    // queue their changes, and the arrays stay unchanged under the loops below.
    locked_ = true;

    const uint32_t targetedCount = targetedHandlers_->count();
    const uint32_t standardCount = standardHandlers_->count();
    // Standard handlers get their own copy only when targeted handlers could swallow from it. With
    // no targeted handlers they get the view's set as it is; with no standard handlers nothing
    // needs removing.
    const bool needsCopy = targetedCount > 0 && standardCount > 0;
    ZTTouchSet* standardSet = touches;
    if (needsCopy) {
        standardTouches_.assign(*touches);
        standardSet = &standardTouches_;
    }
    const HandlerHelperData& helper = kHandlerHelperData[idx];

    if (targetedCount > 0) {
        // Each touch is offered to the targeted handlers in priority order.
        for (ZTTouch* touch : *touches) {
            for (ZTTargetedTouchHandler* handler : targetedHandlers_->as<ZTTargetedTouchHandler>()) {
                bool took = false;
                // In began every handler is asked, and a yes records the claim. In the later
                // phases only handlers holding the claim see the touch.
                if (idx == kBegan) {
                    took = handler->targetedDelegate()->ztTouchBegan(touch, event);
                    if (took) handler->claimedTouches().add(touch);
                } else if (handler->claimedTouches().contains(touch)) {
                    took = true;
                    // The touch counts as taken even when this phase bit is off. It therefore
                    // still swallows, and for ended or cancelled the claim is still dropped.
                    if (handler->enabledSelectors() & helper.type)
                        (handler->targetedDelegate()->*helper.touchSel)(touch, event);
                    if (idx == kEnded || idx == kCancelled) handler->claimedTouches().remove(touch);
                }
                // A swallowing handler that took the touch stops it reaching lower-priority
                // targeted handlers and the standard handlers. Example: with targeted handlers at
                // priorities 0 and 1, where the first swallows and claims touch A in began,
                // handler 1 never sees A and the standard set loses A.
                if (took && handler->swallowsTouches()) {
                    if (needsCopy) standardTouches_.remove(touch);
                    break;
                }
            }
        }
    }

    // Skipped when every touch was swallowed, so standard delegates never get an empty set.
    if (standardCount > 0 && !standardSet->empty()) {
        for (ZTStandardTouchHandler* handler : standardHandlers_->as<ZTStandardTouchHandler>()) {
            if (handler->enabledSelectors() & helper.type)
                (handler->standardDelegate()->*helper.touchesSel)(standardSet, event);
        }
    }
    // Empties the reused set so it holds no touches between dispatches.
    if (needsCopy) standardTouches_.clear();

    // Unlocked before applying, so the queued changes take the direct path.
    locked_ = false;
    applyQueuedChanges();
}

void ZTTouchDispatcher::applyQueuedChanges()
{
    // Removals come before additions, which is why removeDelegate withdraws an earlier queued
    // addition of the same delegate.
    if (toRemove_) {
        toRemove_ = false;
        // The counted references keep each delegate alive for the identity comparison; clearing
        // the vector then drops them.
        for (const Ref<ZTObject>& delegate : handlersToRemove_) forceRemoveDelegate(delegate);
        handlersToRemove_.clear();
    }
    if (toAdd_) {
        toAdd_ = false;
        for (ZTTouchHandler* handler : handlersToAdd_->as<ZTTouchHandler>()) {
            forceAddHandler(handler, isTargeted(handler) ? targetedHandlers_.get() : standardHandlers_.get());
        }
        handlersToAdd_->removeAllObjects();
    }
    if (toQuit_) {
        toQuit_ = false;
        forceRemoveAllDelegates();
    }
}

// Touches that arrive while dispatchEvents is off reach no handler and are not queued.
void ZTTouchDispatcher::touchesBegan(ZTTouchSet* t, ZTEvent* e) { if (dispatchEvents_) touches(t, e, kBegan); }
void ZTTouchDispatcher::touchesMoved(ZTTouchSet* t, ZTEvent* e) { if (dispatchEvents_) touches(t, e, kMoved); }
void ZTTouchDispatcher::touchesEnded(ZTTouchSet* t, ZTEvent* e) { if (dispatchEvents_) touches(t, e, kEnded); }
void ZTTouchDispatcher::touchesCancelled(ZTTouchSet* t, ZTEvent* e) { if (dispatchEvents_) touches(t, e, kCancelled); }
