/*
 * Interval actions that rotate, move, jump, scale, blink, fade or tint a node. startWithTarget
 * reads the node's starting state, and update(t) sets the property to that start plus t times the
 * change, so t 0 gives the start and t 1 the end. The "By" actions store a relative change; the
 * "To" actions store an absolute goal and turn it into a change at every start, sharing the update
 * logic. reverse builds a new action with the opposite change and the same duration. Colour
 * actions reach the node through its RGBA protocol, looked up at start.
 */
#include "ZTNodeIntervalActions.h"

#include <cmath>

#include "ZTPointExtension.h"
#include "ZTMacros.h"
#include "ZTNode.h"
#include "ZTProtocols.h"

// ---- rotation ----

bool ZTRotateTo::initWithDuration(float duration, float angle)
{
    // A failing base initialisation returns false before any field is set.
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    dstAngle_ = angle;
    return true;
}

void ZTRotateTo::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    // fmod keeps the sign, so the start lies within -360..360.
    startAngle_ = std::fmod(target->rotation(), 360.0f);
    diffAngle_ = dstAngle_ - startAngle_;
    if (diffAngle_ > 180) diffAngle_ -= 360;
    if (diffAngle_ < -180) diffAngle_ += 360;
}

void ZTRotateTo::update(float t)
{
    // Once the target is gone, updates do nothing.
    if (target_) target_->setRotation(startAngle_ + diffAngle_ * t);
}

bool ZTRotateBy::initWithDuration(float duration, float angle)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    angle_ = angle;
    return true;
}

void ZTRotateBy::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    // Unlike the rotate-to, the raw rotation is kept, so the turn adds to any whole turns already
    // there.
    startAngle_ = target->rotation();
}

void ZTRotateBy::update(float t)
{
    if (target_) target_->setRotation(startAngle_ + angle_ * t);
}

ZTFiniteTimeAction* ZTRotateBy::reverse() const { return actionWithDuration(duration_, -angle_); }

// ---- movement ----

bool ZTMoveTo::initWithDuration(float duration, CGPoint position)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    endPosition_ = position;
    return true;
}

void ZTMoveTo::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    startPosition_ = target->position();
    // Taken at start, so a restart from another place still ends at endPosition_.
    delta_ = ztpSub(endPosition_, startPosition_);
}

void ZTMoveTo::update(float t)
{
    if (target_) target_->setPosition(ztpAdd(startPosition_, ztpMult(delta_, t)));
}

bool ZTMoveBy::initWithDuration(float duration, CGPoint delta)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    delta_ = delta;
    return true;
}

void ZTMoveBy::startWithTarget(ZTNode* target)
{
    // The offset is kept: only the start is read.
    ZTIntervalAction::startWithTarget(target);
    startPosition_ = target->position();
}

ZTFiniteTimeAction* ZTMoveBy::reverse() const { return actionWithDuration(duration_, ztpNeg(delta_)); }

// ---- jumps ----

bool ZTJumpBy::initWithDuration(float duration, CGPoint position, float height, int32_t jumps)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    delta_ = position;
    height_ = height;
    jumps_ = jumps;
    return true;
}

void ZTJumpBy::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    startPosition_ = target->position();
}

void ZTJumpBy::update(float t)
{
    if (!target_) return;
    // frac is the progress within the current jump, and 4 * frac * (1 - frac) peaks at 1 halfway,
    // so height_ is each jump's peak above the straight line. With 2 jumps, t 0.25 gives frac 0.5,
    // the full height, while t 0.5 and t 1 give frac 0, back on the line.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    target_->setPosition(ztpAdd(startPosition_, CGPoint{delta_.x * t, y}));
}

ZTFiniteTimeAction* ZTJumpBy::reverse() const { return actionWithDuration(duration_, ztpNeg(delta_), height_, jumps_); }

bool ZTJumpTo::initWithDuration(float duration, CGPoint position, float height, int32_t jumps)
{
    if (!ZTJumpBy::initWithDuration(duration, position, height, jumps)) return false;
    // endPosition_ keeps the absolute goal; delta_ set by the base is replaced at start.
    endPosition_ = position;
    return true;
}

void ZTJumpTo::startWithTarget(ZTNode* target)
{
    ZTJumpBy::startWithTarget(target);
    // Converted from the absolute position given at initialisation at every start, so a
    // restart jumps to the same place again.
    delta_ = ztpSub(endPosition_, startPosition_);
}

ZTFiniteTimeAction* ZTJumpTo::reverse() const { return actionWithDuration(duration_, ztpNeg(delta_), height_, jumps_); }

// ---- Bezier paths ----

namespace {
// The cubic Bezier polynomial of one coordinate.
float bezierAt(float a, float b, float c, float d, float t)
{
    const float u = 1 - t;
    // The Bernstein form: t 0 gives a and t 1 gives d, with b and c pulling the curve.
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

bool ZTBezierBy::initWithDuration(float duration, ztBezierConfig config)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    config_ = config;
    return true;
}

void ZTBezierBy::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    startPosition_ = target->position();
}

void ZTBezierBy::update(float t)
{
    if (!target_) return;
    const ztBezierConfig& c = config_;
    // Each path starts at offset 0, so it is drawn relative to where the node was at start.
    const float x = bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t);
    const float y = bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t);
    target_->setPosition(ztpAdd(startPosition_, CGPoint{x, y}));
}

ztBezierConfig ZTBezierBy::reversed(const ztBezierConfig& c)
{
    // The path run backwards from its end: the end becomes minus the end and the controls swap,
    // each shifted by minus the end. End (100, 0) with controls (0, 50) and (100, 50) gives end
    // (-100, 0) with controls (0, 50) and (-100, 50).
    return {ztpNeg(c.endPosition), ztpSub(c.controlPoint_2, c.endPosition), ztpSub(c.controlPoint_1, c.endPosition)};
}

ZTFiniteTimeAction* ZTBezierBy::reverse() const { return actionWithDuration(duration_, reversed(config_)); }

bool ZTBezierTo::initWithDuration(float duration, ztBezierConfig config)
{
    if (!ZTBezierBy::initWithDuration(duration, config)) return false;
    // absolute_ keeps the path as given; config_ is rebuilt from it at every start.
    absolute_ = config;
    return true;
}

void ZTBezierTo::startWithTarget(ZTNode* target)
{
    ZTBezierBy::startWithTarget(target);
    // As the jump-to: converted from the absolute path at every start.
    config_ = {ztpSub(absolute_.endPosition, startPosition_), ztpSub(absolute_.controlPoint_1, startPosition_),
               ztpSub(absolute_.controlPoint_2, startPosition_)};
}

ZTFiniteTimeAction* ZTBezierTo::reverse() const { return actionWithDuration(duration_, reversed(config_)); }

// ---- scale ----

bool ZTScaleTo::initWithDuration(float duration, float scale) { return initWithDuration(duration, scale, scale); }

bool ZTScaleTo::initWithDuration(float duration, float scaleX, float scaleY)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    endScaleX_ = scaleX;
    endScaleY_ = scaleY;
    return true;
}

void ZTScaleTo::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    startScaleX_ = target->scaleX();
    startScaleY_ = target->scaleY();
    // Absolute goals, so the change is taken from the scale at start.
    deltaX_ = endScaleX_ - startScaleX_;
    deltaY_ = endScaleY_ - startScaleY_;
}

void ZTScaleTo::update(float t)
{
    if (!target_) return;
    target_->setScaleX(startScaleX_ + deltaX_ * t);
    target_->setScaleY(startScaleY_ + deltaY_ * t);
}

void ZTScaleBy::startWithTarget(ZTNode* target)
{
    ZTScaleTo::startWithTarget(target);
    // For the scale-by, the stored values are factors: a start of 2 and a factor of 1.5 give a
    // change of 1, ending at 3.
    deltaX_ = startScaleX_ * endScaleX_ - startScaleX_;
    deltaY_ = startScaleY_ * endScaleY_ - startScaleY_;
}

// The reverse divides by the factors: a factor of 2 reverses with 0.5.
ZTFiniteTimeAction* ZTScaleBy::reverse() const { return actionWithDuration(duration_, 1 / endScaleX_, 1 / endScaleY_); }

// ---- blink ----

bool ZTBlink::initWithDuration(float duration, int32_t blinks)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    times_ = blinks;
    return true;
}

void ZTBlink::update(float t)
{
    if (!target_) return;
    // Each blink gets slice of the time and the node shows only in its second half: with 4 blinks
    // the slice is 0.25, so t 0.1 hides the node and t 0.2 shows it.
    const float slice = 1.0f / static_cast<float>(times_);
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

// A blink is its own reverse.
ZTFiniteTimeAction* ZTBlink::reverse() const { return actionWithDuration(duration_, times_); }

// ---- colour and opacity ----

void ZTRGBAIntervalAction::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    // A target without colour and opacity gives null here.
    rgba_ = dynamic_cast<ZTRGBAProtocol*>(target);
    ZTAssert(rgba_, "Fade and tint actions need a target with colour and opacity");
}

void ZTFadeIn::update(float t)
{
    if (target_) rgba_->setOpacity(ztColorByte(255 * t));
}

ZTFiniteTimeAction* ZTFadeIn::reverse() const { return ZTFadeOut::actionWithDuration(duration_); }

void ZTFadeOut::update(float t)
{
    if (target_) rgba_->setOpacity(ztColorByte(255 * (1 - t)));
}

ZTFiniteTimeAction* ZTFadeOut::reverse() const { return ZTFadeIn::actionWithDuration(duration_); }

bool ZTFadeTo::initWithDuration(float duration, GLubyte opacity)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    toOpacity_ = opacity;
    return true;
}

void ZTFadeTo::startWithTarget(ZTNode* target)
{
    ZTRGBAIntervalAction::startWithTarget(target);
    fromOpacity_ = rgba_->opacity();
}

void ZTFadeTo::update(float t)
{
    // The bytes are promoted to int, so a falling fade works: from 200 to 50 at t 0.5 gives 200 +
    // (-150 * 0.5) = 125.
    if (target_) rgba_->setOpacity(ztColorByte(fromOpacity_ + (toOpacity_ - fromOpacity_) * t));
}

bool ZTTintTo::initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    to_ = {red, green, blue};
    return true;
}

void ZTTintTo::startWithTarget(ZTNode* target)
{
    ZTRGBAIntervalAction::startWithTarget(target);
    from_ = rgba_->color();
}

void ZTTintTo::update(float t)
{
    if (!target_) return;
    // As for opacity, each channel's difference is signed after promotion.
    auto channel = [t](GLubyte from, GLubyte to) { return ztColorByte(from + (to - from) * t); };
    rgba_->setColor({channel(from_.r, to_.r), channel(from_.g, to_.g), channel(from_.b, to_.b)});
}

bool ZTTintBy::initWithDuration(float duration, int16_t red, int16_t green, int16_t blue)
{
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    deltaR_ = red;
    deltaG_ = green;
    deltaB_ = blue;
    return true;
}

void ZTTintBy::startWithTarget(ZTNode* target)
{
    ZTRGBAIntervalAction::startWithTarget(target);
    const ztColor3B color = rgba_->color();
    // Kept as int16 so that start plus a negative change is computed signed before ztColorByte.
    fromR_ = color.r;
    fromG_ = color.g;
    fromB_ = color.b;
}

void ZTTintBy::update(float t)
{
    if (!target_) return;
    auto channel = [t](int16_t from, int16_t delta) { return ztColorByte(from + delta * t); };
    rgba_->setColor({channel(fromR_, deltaR_), channel(fromG_, deltaG_), channel(fromB_, deltaB_)});
}

ZTFiniteTimeAction* ZTTintBy::reverse() const
{
    // Each negated change is cast back to int16 to match the parameters.
    return actionWithDuration(duration_, static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_),
                              static_cast<int16_t>(-deltaB_));
}
