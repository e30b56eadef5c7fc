/*
 * Builds the dispatcher's handler records. Each one holds a counted reference to its delegate as
 * an engine object, its priority and the phases it handles, and keeps the standard or targeted
 * interface pointer alongside. handlerWithDelegate runs the kind's initialiser, which first runs
 * the shared one and then reads the delegate's phases.
 */
#include "ZTTouchHandler.h"

#include "ZTMacros.h"

namespace {
template <class Delegate>
ZTObject* delegateObject(Delegate* delegate)
{
    if (!delegate) return nullptr;
    // Cross-casts from the interface to the engine object. It succeeds only when the delegate's
    // class also derives from ZTObject.
    ZTObject* object = dynamic_cast<ZTObject*>(delegate);
    ZTAssert(object, "Touch delegate must be an engine object");
    return object;
}
}  // namespace

ZTObject* ztTouchDelegateObject(ZTStandardTouchDelegate* delegate) { return delegateObject(delegate); }
ZTObject* ztTouchDelegateObject(ZTTargetedTouchDelegate* delegate) { return delegateObject(delegate); }

bool ZTTouchHandler::initWithDelegate(ZTObject* delegate, int priority)
{
    ZTAssert(delegate != nullptr, "Touch delegate may not be nil");
    delegate_ = Ref(delegate, kZTRetain);
    priority_ = priority;
    // Cleared here; each kind's initialiser then sets the bits from its delegate.
    enabledSelectors_ = 0;
    return true;
}

std::string ZTTouchHandler::description() const
{
    // Addresses show as eight hex digits, with the delegate's pointer cut to 32 bits.
    return ztFormat("<%s = %08X | delegate = %08X | priority = %d>", className().c_str(), addressTag(),
                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(delegate_.get())), priority_);
}

ZTStandardTouchHandler* ZTStandardTouchHandler::handlerWithDelegate(ZTStandardTouchDelegate* delegate, int priority)
{
    return ztCreate<ZTStandardTouchHandler>(&ZTStandardTouchHandler::initWithDelegate, delegate, priority);
}

bool ZTStandardTouchHandler::initWithDelegate(ZTStandardTouchDelegate* delegate, int priority)
{
    if (!ZTTouchHandler::initWithDelegate(ztTouchDelegateObject(delegate), priority)) return false;
    standard_ = delegate;
    // Masking drops any bits beyond the four phase bits that the dispatcher tests.
    setEnabledSelectors(delegate->standardTouchPhases() & kZTTouchBitsAll);
    return true;
}

ZTTargetedTouchHandler* ZTTargetedTouchHandler::handlerWithDelegate(ZTTargetedTouchDelegate* delegate, int priority,
                                                                   bool swallowsTouches)
{
    return ztCreate<ZTTargetedTouchHandler>(&ZTTargetedTouchHandler::initWithDelegate, delegate, priority,
                                            swallowsTouches);
}

bool ZTTargetedTouchHandler::initWithDelegate(ZTTargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!ZTTouchHandler::initWithDelegate(ztTouchDelegateObject(delegate), priority)) return false;
    targeted_ = delegate;
    swallowsTouches_ = swallowsTouches;
    setEnabledSelectors(delegate->targetedTouchPhases() & kZTTouchBitsAll);
    return true;
}
