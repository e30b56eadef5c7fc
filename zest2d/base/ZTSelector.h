// Selectors: a method named by an interned string plus a stub that calls it on a target.
// Timers and callbacks compare selectors by name, so two classes' `tick` are the same selector.
#pragma once

#include <functional>

class ZTObject;

// Returns the one stable copy of `name`; equal names give the same pointer.
const char* ztInternName(const char* name);

template <class Signature>
class ZTSelector;

template <class R, class... Args>
class ZTSelector<R(Args...)> {
public:
    using Stub = R (*)(ZTObject*, Args...);

    constexpr ZTSelector() = default;
    ZTSelector(const char* internedName, Stub stub) : name_(internedName), stub_(stub) {}

    R operator()(ZTObject* target, Args... args) const { return stub_(target, args...); }

    const char* name() const { return name_ ? name_ : ""; }
    explicit operator bool() const { return stub_ != nullptr; }
    bool operator==(const ZTSelector& other) const { return name_ == other.name_; }

private:
    const char* name_ = nullptr;
    Stub stub_ = nullptr;
};

namespace zt_detail {
template <auto Method>
struct SelectorStub;

template <class C, class R, class... Args, R (C::*Method)(Args...)>
struct SelectorStub<Method> {
    using Selector = ZTSelector<R(Args...)>;
    static R call(ZTObject* target, Args... args) { return (static_cast<C*>(target)->*Method)(args...); }
};
}  // namespace zt_detail

template <auto Method>
auto ztMakeSelector(const char* name)
{
    using Stub = zt_detail::SelectorStub<Method>;
    return typename Stub::Selector(ztInternName(name), &Stub::call);
}

// zt_selector(Class, method): the selector of Class::method, interned once per call site.
#define zt_selector(Class, method) \
    ([] { static const auto sel = ztMakeSelector<&Class::method>(#method); return sel; }())

// The selector kinds the engine passes around.
class ZTNode;
using SEL_SCHEDULE = ZTSelector<void(float)>;
using SEL_CallFunc = ZTSelector<void()>;
using SEL_CallFuncN = ZTSelector<void(ZTNode*)>;
using SEL_CallFuncND = ZTSelector<void(ZTNode*, void*)>;
using SEL_MenuHandler = ZTSelector<void(ZTObject*)>;
