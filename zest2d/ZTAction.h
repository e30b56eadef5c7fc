// Actions: small objects that change a node over time. The shared action manager starts an
// action on its target, steps it once per frame and removes it when it reports done.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "ZTObject.h"

class ZTNode;

class ZTAction : public ZTObject {
public:
    [[nodiscard]] static ZTAction* action();

    // Work happens in the initialisers, never in constructors.
    [[nodiscard]] virtual bool init();

    // "<Class = ADDRESS | Tag = n>".
    std::string description() const override;

    // A new, unstarted action of the same class and configuration, owned by the caller.
    [[nodiscard]] virtual Ref<ZTAction> copyWithZone() const;
    // Called by the copy with a freshly allocated object of the same class: runs the
    // initialiser with this action's configuration. Each class with configuration replaces it.
    [[nodiscard]] bool initCopy(ZTAction& fresh) const;

    virtual void startWithTarget(ZTNode* target);
    // Clears the target; safe to call on an action that is not running.
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    // Applies the action at normalised time t (0 at the start, 1 at the end).
    void update(float t) override;

    int32_t tag() const { return tag_; }
    void setTag(int32_t tag) { tag_ = tag; }
    ZTNode* target() const { return target_; }
    ZTNode* originalTarget() const { return originalTarget_; }

protected:
    ZTNode* originalTarget_ = nullptr;  // not counted: the manager holds the node
    ZTNode* target_ = nullptr;          // not counted; none while not running
    int32_t tag_ = -1;
};

// The tag of an action that has none.
inline constexpr int32_t kZTActionTagInvalid = -1;

// The duration layer shared by the timed and the instant actions.
class ZTFiniteTimeAction : public ZTAction {
public:
    float duration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    // The action that undoes this one: new, unstarted and autoreleased; none here.
    virtual ZTFiniteTimeAction* reverse() const;

protected:
    float duration_ = 0;
};

// Hands a counted reference to the autorelease pool, as the static constructors return.
template <class T>
T* ztAutorelease(const Ref<T>& object)
{
    if (!object) return nullptr;
    object->retain();
    object->autorelease();
    return object.get();
}

// Typed copy of any action.
template <class T>
Ref<T> ztCopy(const T* action)
{
    return Ref<T>(static_cast<T*>(action->copyWithZone().get()), kZTRetain);
}

// Gives each action class its static constructors (of the class they are sent to), its typed
// copy and its copy through `initCopy`. Derive as
//     class ZTMoveBy : public ZTActionCreator<ZTMoveBy, ZTMoveTo> { ... };
// A constructor is only compiled for classes that have the initialiser it calls.
template <class Derived, class Base>
class ZTActionCreator : public Base {
public:
    // Allocation plus one initialiser call: autoreleased, or null when the initialiser refuses.
    template <class Init>
    [[nodiscard]] static Derived* build(Init&& init)
    {
        Derived* made = new Derived();
        bool initialised = false;
        try {
            initialised = init(made);
        } catch (...) {
            // A named error from the initialiser ("IntervalActionInit") leaves nothing behind.
            made->release();
            throw;
        }
        if (!initialised) {
            made->release();
            return nullptr;
        }
        made->autorelease();
        return made;
    }

    [[nodiscard]] static Derived* action() { return build([](Derived* a) { return a->init(); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithDuration(A... args) { return build([&](Derived* a) { return a->initWithDuration(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithAction(A... args) { return build([&](Derived* a) { return a->initWithAction(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithTarget(A... args) { return build([&](Derived* a) { return a->initWithTarget(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionOne(A... args) { return build([&](Derived* a) { return a->initOne(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithPosition(A... args) { return build([&](Derived* a) { return a->initWithPosition(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithFlipX(A... args) { return build([&](Derived* a) { return a->initWithFlipX(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithFlipY(A... args) { return build([&](Derived* a) { return a->initWithFlipY(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithBlock(A... args) { return build([&](Derived* a) { return a->initWithBlock(args...); }); }
    template <class... A>
    [[nodiscard]] static Derived* actionWithAnimation(A... args) { return build([&](Derived* a) { return a->initWithAnimation(args...); }); }

    [[nodiscard]] Ref<ZTAction> copyWithZone() const override
    {
        Ref<Derived> fresh(new Derived(), kZTAdopt);
        // The nearest initCopy up the class chain: the class's own configuration.
        const bool made = static_cast<const Derived*>(this)->initCopy(*fresh);
        return made ? Ref<ZTAction>(fresh) : Ref<ZTAction>();
    }
    [[nodiscard]] Ref<Derived> copy() const { return ztCopy(static_cast<const Derived*>(this)); }
};

// (a, b, c, d) becomes ((a, b), c), d through `Pair::actionOne`; the list ends at the first
// none, a single action comes back as it is, and none first gives none.
template <class Pair>
ZTFiniteTimeAction* ztFoldActions(std::initializer_list<ZTFiniteTimeAction*> actions)
{
    ZTFiniteTimeAction* result = nullptr;
    for (ZTFiniteTimeAction* next : actions) {
        if (!next) break;
        result = result ? Pair::actionOne(result, next) : next;
    }
    return result;
}
