// Actions that do one thing at once: all their work happens when they are started, so run
// alone they act inside runAction, and inside a sequence when the sequence reaches them.
#pragma once

#include <functional>

#include "ZTGeometry.h"
#include "ZTAction.h"
#include "ZTSelector.h"

class ZTInstantAction : public ZTFiniteTimeAction {
public:
    // Duration exactly 0 (not the interval minimum).
    [[nodiscard]] bool init() override;
    [[nodiscard]] bool initCopy(ZTInstantAction& fresh) const { return fresh.init(); }

    bool isDone() const override { return true; }
    void step(float) override { update(1); }
    void update(float) override {}
    // A copy of itself.
    ZTFiniteTimeAction* reverse() const override;
};

class ZTShow : public ZTActionCreator<ZTShow, ZTInstantAction> {
public:
    void startWithTarget(ZTNode* target) override;
    ZTFiniteTimeAction* reverse() const override;
};

class ZTHide : public ZTActionCreator<ZTHide, ZTInstantAction> {
public:
    void startWithTarget(ZTNode* target) override;
    ZTFiniteTimeAction* reverse() const override;
};

class ZTToggleVisibility : public ZTActionCreator<ZTToggleVisibility, ZTInstantAction> {
public:
    void startWithTarget(ZTNode* target) override;
};

class ZTPlace : public ZTActionCreator<ZTPlace, ZTInstantAction> {
public:
    [[nodiscard]] bool initWithPosition(CGPoint position);
    [[nodiscard]] bool initCopy(ZTPlace& fresh) const { return fresh.initWithPosition(position_); }
    void startWithTarget(ZTNode* target) override;

private:
    CGPoint position_ = CGPointZero;
};

// Calls an operation of an object with no argument. The object is held by the action, so a
// node whose own operation is called stays alive at least until the action is removed.
class ZTCallFunc : public ZTActionCreator<ZTCallFunc, ZTInstantAction> {
public:
    [[nodiscard]] bool initWithTarget(ZTObject* callee, SEL_CallFunc selector);
    [[nodiscard]] bool initCopy(ZTCallFunc& fresh) const { return fresh.initWithTarget(targetCallback_, selector_); }

    // The base start, then execute.
    void startWithTarget(ZTNode* target) override;
    virtual void execute();

    ZTObject* targetCallback() const { return targetCallback_; }

protected:
    [[nodiscard]] bool initWithCallee(ZTObject* callee);

    Ref<ZTObject> targetCallback_;

private:
    SEL_CallFunc selector_;
};

// Calls the operation with the node the action runs on.
class ZTCallFuncN : public ZTActionCreator<ZTCallFuncN, ZTCallFunc> {
public:
    using ZTCallFunc::initWithTarget;
    [[nodiscard]] bool initWithTarget(ZTObject* callee, SEL_CallFuncN selector);
    [[nodiscard]] bool initCopy(ZTCallFuncN& fresh) const { return fresh.initWithTarget(targetCallback_, selectorN_); }
    void execute() override;

private:
    SEL_CallFuncN selectorN_;
};

// Calls the operation with the node and an untyped pointer that the action does not own.
class ZTCallFuncND : public ZTActionCreator<ZTCallFuncND, ZTCallFuncN> {
public:
    using ZTCallFuncN::initWithTarget;
    [[nodiscard]] bool initWithTarget(ZTObject* callee, SEL_CallFuncND selector, void* data);
    [[nodiscard]] bool initCopy(ZTCallFuncND& fresh) const { return fresh.initWithTarget(targetCallback_, callbackMethod_, data_); }
    void execute() override;

    // The implementation called, taken from the operation at initialisation.
    SEL_CallFuncND callbackMethod() const { return callbackMethod_; }
    void setCallbackMethod(SEL_CallFuncND method) { callbackMethod_ = method; }

private:
    void* data_ = nullptr;
    SEL_CallFuncND callbackMethod_;
};

// Calls a callable without arguments.
class ZTCallBlock : public ZTActionCreator<ZTCallBlock, ZTInstantAction> {
public:
    [[nodiscard]] bool initWithBlock(std::function<void()> block);
    [[nodiscard]] bool initCopy(ZTCallBlock& fresh) const { return fresh.initWithBlock(block_); }
    void startWithTarget(ZTNode* target) override;
    virtual void execute();

private:
    std::function<void()> block_;
};

// Calls a callable with the node the action runs on.
class ZTCallBlockN : public ZTActionCreator<ZTCallBlockN, ZTInstantAction> {
public:
    [[nodiscard]] bool initWithBlock(std::function<void(ZTNode*)> block);
    [[nodiscard]] bool initCopy(ZTCallBlockN& fresh) const { return fresh.initWithBlock(block_); }
    void startWithTarget(ZTNode* target) override;
    virtual void execute();

private:
    std::function<void(ZTNode*)> block_;
};
