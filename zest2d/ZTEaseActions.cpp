#include "ZTEaseActions.h"

#include <cmath>

#include "ZTMacros.h"
#include "ZTSignedPow.h"

namespace {
// Single-precision constants: the curves are computed in float throughout.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = 2.5949094f;
// Elastic in-out's own default, stored in place of a period of 0.
constexpr float kElasticInOutPeriod = ZTEaseElastic::kDefaultPeriod * 1.5f;

float easeInOut(float t, float rate)
{
    const float u = t * 2;
    if (u < 1) return 0.5f * ztSignedPow(u, rate);
    if (u < 2 && rate != std::trunc(rate)) {
        // Up to the end a power of the negative (u - 2) has no real value for a fractional
        // rate: the second half is the first one mirrored about the middle instead. Past the
        // end (an overshooting ease outside) u - 2 is positive and the curve has its value.
        return 1 - 0.5f * std::pow(2 - u, rate);
    }
    // The sign follows the rate's whole part: a rate of 2.5 counts as even.
    const float sign = std::fmod(std::trunc(rate), 2.0f) != 0 ? 1.0f : -1.0f;
    return sign * 0.5f * (std::pow(u - 2, rate) + sign * 2);
}

// The elastic wave shared by all three elastic curves: 2^(10u) under a sine of period p.
float elasticWave(float u, float period, float exponentSign)
{
    const float s = period / 4;
    return std::pow(2.0f, exponentSign * 10 * u) * std::sin((u - s) * (kPi * 2) / period);
}

// Elastic in and out have no stored fallback: a period of 0 is read as the default.
float elasticPeriod(float period) { return period == 0 ? ZTEaseElastic::kDefaultPeriod : period; }

float backIn(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }
float backOut(float u, float overshoot) { return u * u * ((overshoot + 1) * u + overshoot); }
}  // namespace

float ztEaseCurve(ZTEaseCurveKind kind, float t, float& parameter)
{
    using K = ZTEaseCurveKind;
    switch (kind) {
    case K::In: return ztSignedPow(t, parameter);
    case K::Out: return ztSignedPow(t, 1 / parameter);
    case K::InOut: return easeInOut(t, parameter);
    case K::ExponentialIn: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
    case K::ExponentialOut: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case K::ExponentialInOut: {
        const float u = t / 0.5f;
        if (u < 1) return 0.5f * std::pow(2.0f, 10 * (u - 1));
        return 0.5f * (2 - std::pow(2.0f, -10 * (u - 1)));
    }
    case K::SineIn: return 1 - std::cos(t * kHalfPi);
    case K::SineOut: return std::sin(t * kHalfPi);
    case K::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
    case K::ElasticIn:
        if (t == 0 || t == 1) return t;
        return -elasticWave(t - 1, elasticPeriod(parameter), 1);
    case K::ElasticOut:
        if (t == 0 || t == 1) return t;
        return elasticWave(t, elasticPeriod(parameter), -1) + 1;
    case K::ElasticInOut: {
        if (t == 0 || t == 1) return t;
        if (parameter == 0) parameter = kElasticInOutPeriod;
        const float u = t * 2 - 1;
        if (u < 0) return -0.5f * elasticWave(u, parameter, 1);
        return elasticWave(u, parameter, -1) * 0.5f + 1;
    }
    case K::BounceIn: return 1 - ZTEaseBounce::bounceTime(1 - t);
    case K::BounceOut: return ZTEaseBounce::bounceTime(t);
    case K::BounceInOut:
        if (t < 0.5f) return (1 - ZTEaseBounce::bounceTime(1 - t * 2)) * 0.5f;
        return ZTEaseBounce::bounceTime(t * 2 - 1) * 0.5f + 0.5f;
    case K::BackIn: return backIn(t, kBackOvershoot);
    case K::BackOut: return backOut(t - 1, kBackOvershoot) + 1;
    case K::BackInOut: {
        const float u = t * 2;
        if (u < 1) return backIn(u, kBackInOutOvershoot) / 2;
        return backOut(u - 2, kBackInOutOvershoot) / 2 + 1;
    }
    }
    return t;
}

// ---- ease base ----

bool ZTEaseAction::initWithAction(ZTFiniteTimeAction* action)
{
    ZTAssert(action, "Ease: arguments must be non-nil");
    if (!initWithDuration(action->duration())) return false;
    other_ = Ref(action, kZTRetain);
    return true;
}

void ZTEaseAction::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    other_->startWithTarget(target);
}

void ZTEaseAction::stop()
{
    if (!target_) return;
    other_->stop();
    ZTIntervalAction::stop();
}

void ZTEaseAction::update(float t)
{
    if (target_) other_->update(t);
}

ZTFiniteTimeAction* ZTEaseAction::reverse() const { return actionWithAction(innerReverse()); }

// ---- families ----

bool ZTEaseRateAction::initWithAction(ZTFiniteTimeAction* action, float rate)
{
    if (!ZTEaseAction::initWithAction(action)) return false;
    rate_ = rate;
    return true;
}

ZTFiniteTimeAction* ZTEaseRateAction::reverse() const { return actionWithAction(innerReverse(), 1 / rate_); }

bool ZTEaseElastic::initWithAction(ZTFiniteTimeAction* action, float period)
{
    if (!ZTEaseAction::initWithAction(action)) return false;
    period_ = period;
    return true;
}

ZTFiniteTimeAction* ZTEaseElastic::reverse() const
{
    ZTAssert(false, "Override me");
    return nullptr;
}

ZTFiniteTimeAction* ZTEaseBounce::reverse() const { return actionWithAction(innerReverse()); }

float ZTEaseBounce::bounceTime(float t)
{
    // The thresholds are compared in double precision, the shape computed in float.
    if (t < 1 / 2.75) return 7.5625f * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
