// A registration with the touch dispatcher: the delegate (counted), its priority and the
// phases it handles.
#pragma once

#include "view/ZTTouch.h"
#include "ZTObject.h"
#include "ZTTouchDelegateProtocol.h"

class ZTTouchHandler : public ZTObject {
public:
    // The delegate as an engine object: identity for removal, and what the handler holds.
    ZTObject* delegate() const { return delegate_.get(); }
    int priority() const { return priority_; }
    void setPriority(int priority) { priority_ = priority; }
    int enabledSelectors() const { return enabledSelectors_; }
    void setEnabledSelectors(int bits) { enabledSelectors_ = bits; }

    std::string description() const override;

protected:
    // Asserts "Touch delegate may not be nil".
    [[nodiscard]] bool initWithDelegate(ZTObject* delegate, int priority);

private:
    Ref<ZTObject> delegate_;
    int priority_ = 0;
    int enabledSelectors_ = 0;
};

class ZTStandardTouchHandler : public ZTTouchHandler {
public:
    [[nodiscard]] static ZTStandardTouchHandler* handlerWithDelegate(ZTStandardTouchDelegate* delegate, int priority);
    [[nodiscard]] bool initWithDelegate(ZTStandardTouchDelegate* delegate, int priority);

    ZTStandardTouchDelegate* standardDelegate() const { return standard_; }

private:
    ZTStandardTouchDelegate* standard_ = nullptr;  // the same object as delegate()
};

class ZTTargetedTouchHandler : public ZTTouchHandler {
public:
    [[nodiscard]] static ZTTargetedTouchHandler* handlerWithDelegate(ZTTargetedTouchDelegate* delegate, int priority,
                                                       bool swallowsTouches);
    [[nodiscard]] bool initWithDelegate(ZTTargetedTouchDelegate* delegate, int priority, bool swallowsTouches);

    ZTTargetedTouchDelegate* targetedDelegate() const { return targeted_; }
    bool swallowsTouches() const { return swallowsTouches_; }
    void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
    ZTTouchSet& claimedTouches() { return claimedTouches_; }
    const ZTTouchSet& claimedTouches() const { return claimedTouches_; }

private:
    ZTTargetedTouchDelegate* targeted_ = nullptr;  // the same object as delegate()
    bool swallowsTouches_ = false;
    ZTTouchSet claimedTouches_;
};

// The engine object behind a delegate interface (null for null); asserts that it is one.
ZTObject* ztTouchDelegateObject(ZTStandardTouchDelegate* delegate);
ZTObject* ztTouchDelegateObject(ZTTargetedTouchDelegate* delegate);
