// The handheld's touch, touch set and touch event, as the GL view hands them out: one touch
// object per finger (or the mouse button) for the whole gesture, updated at every phase.
#pragma once

#include <cstddef>
#include <vector>

#include "ZTGeometry.h"
#include "ZTObject.h"

class EAGLView;

enum ZTTouchPhase {
    ZTTouchPhaseBegan = 0,
    ZTTouchPhaseMoved = 1,
    ZTTouchPhaseStationary = 2,
    ZTTouchPhaseEnded = 3,
    ZTTouchPhaseCancelled = 4,
};

class ZTTouch : public ZTObject {
public:
    // Locations are in the view's coordinates: points, origin top-left of the portrait view.
    CGPoint locationInView(const EAGLView* view) const;
    CGPoint previousLocationInView(const EAGLView* view) const;
    ZTTouchPhase phase() const { return phase_; }
    int tapCount() const { return tapCount_; }
    double timestamp() const { return timestamp_; }
    EAGLView* view() const { return view_; }

    // Called by the view that owns the touch: the first location of a gesture, then each
    // later one (the previous location follows along).
    void begin(EAGLView* view, CGPoint location, int tapCount, double timestamp);
    void moveTo(CGPoint location, ZTTouchPhase phase, double timestamp);

    std::string description() const override;

private:
    CGPoint location_;
    CGPoint previous_;
    ZTTouchPhase phase_ = ZTTouchPhaseBegan;
    int tapCount_ = 0;
    double timestamp_ = 0;
    EAGLView* view_ = nullptr;  // not counted: the view owns its touches
};

// An unordered set of touches, held by counted references; order of insertion is kept so that
// "any touch" is the same one every time.
class ZTTouchSet {
public:
    ZTTouchSet() = default;
    explicit ZTTouchSet(ZTTouch* touch) { add(touch); }

    size_t count() const { return touches_.size(); }
    bool empty() const { return touches_.empty(); }
    bool contains(const ZTTouch* touch) const;
    ZTTouch* anyObject() const { return touches_.empty() ? nullptr : touches_.front().get(); }

    // Adding a touch already present changes nothing.
    void add(ZTTouch* touch);
    void remove(const ZTTouch* touch);
    void clear() { touches_.clear(); }
    // Replaces the contents with another set's, keeping this set's storage.
    void assign(const ZTTouchSet& other);

    auto begin() const { return touches_.begin(); }
    auto end() const { return touches_.end(); }

private:
    std::vector<Ref<ZTTouch>> touches_;
};

// The event that accompanies a touch set: when it happened.
struct ZTEvent {
    double timestamp = 0;
};
