// The interface of transitions that ease their main action: each class wraps the action in its
// own curve (or leaves it as it is).
#pragma once

class ZTFiniteTimeAction;

class ZTTransitionEaseScene {
public:
    virtual ~ZTTransitionEaseScene() = default;
    // The action wrapped in the class's ease: autoreleased, or the action itself.
    virtual ZTFiniteTimeAction* easeActionWithAction(ZTFiniteTimeAction* action) = 0;
};
