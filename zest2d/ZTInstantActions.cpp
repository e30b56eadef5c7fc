/*
 * Instant actions do their whole work in startWithTarget, after the base start has set target_,
 * and report done at once. Show, Hide, ToggleVisibility and Place change the node; the
 * call-function family keeps its callee with a retaining reference and shares ZTCallFunc's start,
 * which calls the virtual execute, so ZTCallFuncN and ZTCallFuncND differ only in what execute
 * passes. The block actions hold a std::function and call it in the same way.
 */
#include "ZTInstantActions.h"

#include "ZTNode.h"

// ---- base ----

bool ZTInstantAction::init()
{
    if (!ZTFiniteTimeAction::init()) return false;
    // Set after the base init, so an instant action never takes the interval base's small non-zero
    // duration; its step calls update(1) and never divides by the duration.
    duration_ = 0;
    return true;
}

ZTFiniteTimeAction* ZTInstantAction::reverse() const
{
    // A copy rather than this action, so the reverse can run on its own.
    return ztAutorelease(ztCopy(static_cast<const ZTFiniteTimeAction*>(this)));
}

// ---- visibility and place ----

void ZTShow::startWithTarget(ZTNode* target)
{
    ZTInstantAction::startWithTarget(target);
    target->setVisible(true);
}

ZTFiniteTimeAction* ZTShow::reverse() const { return ZTHide::action(); }

void ZTHide::startWithTarget(ZTNode* target)
{
    ZTInstantAction::startWithTarget(target);
    target->setVisible(false);
}

ZTFiniteTimeAction* ZTHide::reverse() const { return ZTShow::action(); }

void ZTToggleVisibility::startWithTarget(ZTNode* target)
{
    ZTInstantAction::startWithTarget(target);
    // Its reverse is the inherited copy, which flips the visibility back.
    target->setVisible(!target->visible());
}

bool ZTPlace::initWithPosition(CGPoint position)
{
    if (!init()) return false;
    position_ = position;
    return true;
}

void ZTPlace::startWithTarget(ZTNode* target)
{
    ZTInstantAction::startWithTarget(target);
    target->setPosition(position_);
}

// ---- call actions ----

bool ZTCallFunc::initWithCallee(ZTObject* callee)
{
    if (!init()) return false;
    // A null callee is accepted; execute then calls nothing.
    targetCallback_ = Ref(callee, kZTRetain);
    return true;
}

bool ZTCallFunc::initWithTarget(ZTObject* callee, SEL_CallFunc selector)
{
    if (!initWithCallee(callee)) return false;
    selector_ = selector;
    return true;
}

void ZTCallFunc::startWithTarget(ZTNode* target)
{
    ZTInstantAction::startWithTarget(target);
    // execute is virtual, so ZTCallFuncN and ZTCallFuncND run their own call through this start.
    execute();
}

void ZTCallFunc::execute()
{
    if (targetCallback_ && selector_) selector_(targetCallback_);
}

bool ZTCallFuncN::initWithTarget(ZTObject* callee, SEL_CallFuncN selector)
{
    if (!initWithCallee(callee)) return false;
    selectorN_ = selector;
    return true;
}

void ZTCallFuncN::execute()
{
    // target_ is the node the action was started on.
    if (targetCallback_ && selectorN_) selectorN_(targetCallback_, target_);
}

bool ZTCallFuncND::initWithTarget(ZTObject* callee, SEL_CallFuncND selector, void* data)
{
    if (!initWithCallee(callee)) return false;
    // The pointer is stored as given and passed through unchanged.
    data_ = data;
    callbackMethod_ = selector;
    return true;
}

void ZTCallFuncND::execute()
{
    if (targetCallback_ && callbackMethod_) callbackMethod_(targetCallback_, target_, data_);
}

bool ZTCallBlock::initWithBlock(std::function<void()> block)
{
    if (!init()) return false;
    block_ = std::move(block);
    return true;
}

void ZTCallBlock::startWithTarget(ZTNode* target)
{
    ZTInstantAction::startWithTarget(target);
    execute();
}

void ZTCallBlock::execute()
{
    // An empty std::function is skipped, since calling it would throw std::bad_function_call.
    if (block_) block_();
}

bool ZTCallBlockN::initWithBlock(std::function<void(ZTNode*)> block)
{
    if (!init()) return false;
    block_ = std::move(block);
    return true;
}

void ZTCallBlockN::startWithTarget(ZTNode* target)
{
    ZTInstantAction::startWithTarget(target);
    execute();
}

void ZTCallBlockN::execute()
{
    if (block_) block_(target_);
}
