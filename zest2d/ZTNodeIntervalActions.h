// The concrete timed actions: each reads its start state from the target when started and
// writes one property of it at every update. The "By" forms are relative and reversible; the
// "To" forms are absolute.
#pragma once

#include "ZTIntervalAction.h"
#include "ZTTypes.h"

// Only declared here: the colour actions hold a pointer to it, and this header needs nothing more
// than the name.
class ZTRGBAProtocol;

// Absolute rotation. Unlike ZTRotateBy, it declares no reverse of its own.
class ZTRotateTo : public ZTActionCreator<ZTRotateTo, ZTIntervalAction> {
public:
    [[nodiscard]] bool initWithDuration(float duration, float angle);
    // Rebuilds the copy from the duration and target angle alone. startAngle_ and diffAngle_ are
    // not carried over; they come from the copy's own target when it starts.
    [[nodiscard]] bool initCopy(ZTRotateTo& fresh) const { return fresh.initWithDuration(duration_, dstAngle_); }
    // Turns the shorter way.
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;

private:
    // The angle asked for at init. It stays unchanged, so copies and restarts aim at the same
    // angle.
    float dstAngle_ = 0;
    // Read from the target at each start, so one action reused on several nodes begins from each
    // node's own angle.
    float startAngle_ = 0;
    float diffAngle_ = 0;
};

// Relative rotation: angle_ is the amount turned from whatever angle the node has at start.
class ZTRotateBy : public ZTActionCreator<ZTRotateBy, ZTIntervalAction> {
public:
    [[nodiscard]] bool initWithDuration(float duration, float angle);
    [[nodiscard]] bool initCopy(ZTRotateBy& fresh) const { return fresh.initWithDuration(duration_, angle_); }
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;
    ZTFiniteTimeAction* reverse() const override;

private:
    float angle_ = 0;
    float startAngle_ = 0;
};

// Absolute move. Its points are protected because ZTMoveBy inherits them together with this
// update.
class ZTMoveTo : public ZTActionCreator<ZTMoveTo, ZTIntervalAction> {
public:
    [[nodiscard]] bool initWithDuration(float duration, CGPoint position);
    [[nodiscard]] bool initCopy(ZTMoveTo& fresh) const { return fresh.initWithDuration(duration_, endPosition_); }
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;

protected:
    CGPoint endPosition_ = CGPointZero;
    CGPoint startPosition_ = CGPointZero;
    CGPoint delta_ = CGPointZero;
};

// Overrides only the start and the reverse, so the moving itself is done by ZTMoveTo::update over
// the same startPosition_ and delta_.
class ZTMoveBy : public ZTActionCreator<ZTMoveBy, ZTMoveTo> {
public:
    // The position is the offset.
    [[nodiscard]] bool initWithDuration(float duration, CGPoint delta);
    // delta_ holds the offset given at init, so a copy moves by the same amount from wherever its
    // own target stands.
    [[nodiscard]] bool initCopy(ZTMoveBy& fresh) const { return fresh.initWithDuration(duration_, delta_); }
    void startWithTarget(ZTNode* target) override;
    ZTFiniteTimeAction* reverse() const override;
};

// Jump by an offset. height_ and jumps_ shape the path, while startPosition_ and delta_ are shared
// with ZTJumpTo, which inherits this update.
class ZTJumpBy : public ZTActionCreator<ZTJumpBy, ZTIntervalAction> {
public:
    [[nodiscard]] bool initWithDuration(float duration, CGPoint position, float height, int32_t jumps);
    [[nodiscard]] bool initCopy(ZTJumpBy& fresh) const { return fresh.initWithDuration(duration_, delta_, height_, jumps_); }
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;
    ZTFiniteTimeAction* reverse() const override;

protected:
    CGPoint startPosition_ = CGPointZero;
    CGPoint delta_ = CGPointZero;
    float height_ = 0;
    int32_t jumps_ = 0;
};

// Jumps to an absolute position: each start turns it into the offset from where the node is.
class ZTJumpTo : public ZTActionCreator<ZTJumpTo, ZTJumpBy> {
public:
    [[nodiscard]] bool initWithDuration(float duration, CGPoint position, float height, int32_t jumps);
    // Copies pass endPosition_, not delta_, because delta_ depends on where the node stood at the
    // last start.
    [[nodiscard]] bool initCopy(ZTJumpTo& fresh) const { return fresh.initWithDuration(duration_, endPosition_, height_, jumps_); }
    void startWithTarget(ZTNode* target) override;
    ZTFiniteTimeAction* reverse() const override;

private:
    // The absolute goal. The base's delta_ is recomputed from it and the node's position at each
    // start.
    CGPoint endPosition_ = CGPointZero;
};

// Three points of a path: offsets from the start position for ZTBezierBy, absolute positions in
// ZTBezierTo's absolute_.
struct ztBezierConfig {
    CGPoint endPosition = CGPointZero;
    CGPoint controlPoint_1 = CGPointZero;
    CGPoint controlPoint_2 = CGPointZero;
};

class ZTBezierBy : public ZTActionCreator<ZTBezierBy, ZTIntervalAction> {
public:
    [[nodiscard]] bool initWithDuration(float duration, ztBezierConfig config);
    [[nodiscard]] bool initCopy(ZTBezierBy& fresh) const { return fresh.initWithDuration(duration_, config_); }
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;
    ZTFiniteTimeAction* reverse() const override;

    // The reverse path of a relative configuration.
    static ztBezierConfig reversed(const ztBezierConfig& config);

protected:
    // The path used by update. ZTBezierTo rewrites it at each start from absolute_.
    ztBezierConfig config_;
    CGPoint startPosition_ = CGPointZero;
};

// A path in absolute positions: each start turns it into offsets from where the node is.
class ZTBezierTo : public ZTActionCreator<ZTBezierTo, ZTBezierBy> {
public:
    [[nodiscard]] bool initWithDuration(float duration, ztBezierConfig config);
    // Copies from absolute_, since config_ holds offsets tied to the last target's start position.
    [[nodiscard]] bool initCopy(ZTBezierTo& fresh) const { return fresh.initWithDuration(duration_, absolute_); }
    void startWithTarget(ZTNode* target) override;
    ZTFiniteTimeAction* reverse() const override;

private:
    ztBezierConfig absolute_;
};

// Absolute scale. ZTScaleBy inherits these fields, the init and this update.
class ZTScaleTo : public ZTActionCreator<ZTScaleTo, ZTIntervalAction> {
public:
    [[nodiscard]] bool initWithDuration(float duration, float scale);
    [[nodiscard]] bool initWithDuration(float duration, float scaleX, float scaleY);
    [[nodiscard]] bool initCopy(ZTScaleTo& fresh) const { return fresh.initWithDuration(duration_, endScaleX_, endScaleY_); }
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;

protected:
    // The scales given at init. In ZTScaleBy these same fields hold the factors.
    float endScaleX_ = 1, endScaleY_ = 1;
    float startScaleX_ = 1, startScaleY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// The end scales are factors of the start scales.
class ZTScaleBy : public ZTActionCreator<ZTScaleBy, ZTScaleTo> {
public:
    // Passes the stored factors back through the inherited init, so a copy scales its own target
    // by the same factors.
    [[nodiscard]] bool initCopy(ZTScaleBy& fresh) const { return fresh.initWithDuration(duration_, endScaleX_, endScaleY_); }
    void startWithTarget(ZTNode* target) override;
    ZTFiniteTimeAction* reverse() const override;
};

// Declares no start override: it keeps no start state, only times_ and the time given to update.
class ZTBlink : public ZTActionCreator<ZTBlink, ZTIntervalAction> {
public:
    [[nodiscard]] bool initWithDuration(float duration, int32_t blinks);
    [[nodiscard]] bool initCopy(ZTBlink& fresh) const { return fresh.initWithDuration(duration_, times_); }
    void update(float t) override;
    ZTFiniteTimeAction* reverse() const override;

private:
    // The number of blinks over the whole duration.
    int32_t times_ = 0;
};

// Base of the fades and tints: their target must implement the colour interface.
class ZTRGBAIntervalAction : public ZTIntervalAction {
public:
    // Fills rgba_ from the target, once per start, before the fades and tints update.
    void startWithTarget(ZTNode* target) override;

protected:
    // The target's colour interface, found once per start.
    ZTRGBAProtocol* rgba_ = nullptr;
};

// No init and no fields of its own: besides the base's duration, update can draw only on t and
// rgba_.
class ZTFadeIn : public ZTActionCreator<ZTFadeIn, ZTRGBAIntervalAction> {
public:
    void update(float t) override;
    ZTFiniteTimeAction* reverse() const override;
};

// Like ZTFadeIn, it holds no state beyond its base's.
class ZTFadeOut : public ZTActionCreator<ZTFadeOut, ZTRGBAIntervalAction> {
public:
    void update(float t) override;
    ZTFiniteTimeAction* reverse() const override;
};

class ZTFadeTo : public ZTActionCreator<ZTFadeTo, ZTRGBAIntervalAction> {
public:
    [[nodiscard]] bool initWithDuration(float duration, GLubyte opacity);
    [[nodiscard]] bool initCopy(ZTFadeTo& fresh) const { return fresh.initWithDuration(duration_, toOpacity_); }
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;

private:
    // Bytes from 0 to 255. fromOpacity_ is read from the target at each start; toOpacity_ stays as
    // given, for copies.
    GLubyte toOpacity_ = 0;
    GLubyte fromOpacity_ = 0;
};

class ZTTintTo : public ZTActionCreator<ZTTintTo, ZTRGBAIntervalAction> {
public:
    [[nodiscard]] bool initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue);
    [[nodiscard]] bool initCopy(ZTTintTo& fresh) const { return fresh.initWithDuration(duration_, to_.r, to_.g, to_.b); }
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;

private:
    // from_ is the colour read at start. to_ stays as given, so copies tint to the same colour.
    ztColor3B to_;
    ztColor3B from_;
};

class ZTTintBy : public ZTActionCreator<ZTTintBy, ZTRGBAIntervalAction> {
public:
    // Signed 16-bit deltas: the difference of two byte values runs from -255 to 255, which no
    // 8-bit type holds.
    [[nodiscard]] bool initWithDuration(float duration, int16_t red, int16_t green, int16_t blue);
    [[nodiscard]] bool initCopy(ZTTintBy& fresh) const { return fresh.initWithDuration(duration_, deltaR_, deltaG_, deltaB_); }
    void startWithTarget(ZTNode* target) override;
    void update(float t) override;
    ZTFiniteTimeAction* reverse() const override;

private:
    int16_t deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
    // The channels read at start, kept as int16_t like the deltas, so that adding the two stays in
    // one signed type.
    int16_t fromR_ = 0, fromG_ = 0, fromB_ = 0;
};

// Colour and opacity values computed in float reach the byte through a signed integer: times
// outside 0..1 (from eases that overshoot) give defined values instead of undefined ones.
inline GLubyte ztColorByte(float value) { return static_cast<GLubyte>(static_cast<int>(value)); }
