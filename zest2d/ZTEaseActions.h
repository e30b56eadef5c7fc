// Eases: wrappers that run an interval action with a reshaped time curve. The wrapper has the
// inner action's duration and hands it f(t) for each time t it receives.
#pragma once

#include <type_traits>

#include "ZTIntervalAction.h"

// The base passes t unchanged.
class ZTEaseAction : public ZTActionCreator<ZTEaseAction, ZTIntervalAction> {
public:
    // The inner action must be given; its duration becomes this action's.
    [[nodiscard]] bool initWithAction(ZTFiniteTimeAction* action);
    // The same class around a copy of the inner action.
    [[nodiscard]] bool initCopy(ZTEaseAction& fresh) const { return fresh.initWithAction(innerCopy().get()); }

    void startWithTarget(ZTNode* target) override;
    void stop() override;
    void update(float t) override;
    ZTFiniteTimeAction* reverse() const override;

    ZTFiniteTimeAction* innerAction() const { return other_; }

protected:
    Ref<ZTFiniteTimeAction> innerCopy() const { return ztCopy(other_.get()); }
    // Autoreleased, as reverses are.
    ZTFiniteTimeAction* innerReverse() const { return other_->reverse(); }

    Ref<ZTFiniteTimeAction> other_;
};

// Power curves with their rate.
class ZTEaseRateAction : public ZTActionCreator<ZTEaseRateAction, ZTEaseAction> {
public:
    [[nodiscard]] bool initWithAction(ZTFiniteTimeAction* action, float rate);
    [[nodiscard]] bool initCopy(ZTEaseRateAction& fresh) const { return fresh.initWithAction(innerCopy().get(), rate_); }
    // The same class around the inner reverse, with rate 1 / rate.
    ZTFiniteTimeAction* reverse() const override;

    float rate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    float rate_ = 0;
};

// Elastic curves with their period.
class ZTEaseElastic : public ZTActionCreator<ZTEaseElastic, ZTEaseAction> {
public:
    static constexpr float kDefaultPeriod = 0.3f;

    [[nodiscard]] bool initWithAction(ZTFiniteTimeAction* action) { return initWithAction(action, kDefaultPeriod); }
    [[nodiscard]] bool initWithAction(ZTFiniteTimeAction* action, float period);
    [[nodiscard]] bool initCopy(ZTEaseElastic& fresh) const { return fresh.initWithAction(innerCopy().get(), period_); }
    // Only the concrete elastic curves know their reverse: asserts "Override me".
    ZTFiniteTimeAction* reverse() const override;

    float period() const { return period_; }
    void setPeriod(float period) { period_ = period; }

protected:
    float period_ = kDefaultPeriod;
};

// Bounce curves, built from one bounce shape.
class ZTEaseBounce : public ZTActionCreator<ZTEaseBounce, ZTEaseAction> {
public:
    ZTFiniteTimeAction* reverse() const override;
    static float bounceTime(float t);
};

enum class ZTEaseCurveKind {
    In, Out, InOut,
    ExponentialIn, ExponentialOut, ExponentialInOut,
    SineIn, SineOut, SineInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BounceIn, BounceOut, BounceInOut,
    BackIn, BackOut, BackInOut,
};

// f(t) of a curve. `parameter` is the rate or the period; elastic in-out turns a period of 0
// into its own default and keeps it there.
float ztEaseCurve(ZTEaseCurveKind kind, float t, float& parameter);

// One concrete ease: a curve over its family's class; `Reversed` is the class of its reverse.
template <class Self, class Reversed, ZTEaseCurveKind Kind, class Family>
class ZTEaseCurveAction : public ZTActionCreator<Self, Family> {
public:
    void update(float t) override
    {
        if (!this->target_) return;
        this->other_->update(ztEaseCurve(Kind, t, parameter()));
    }
    ZTFiniteTimeAction* reverse() const override;

private:
    float& parameter()
    {
        if constexpr (std::is_same_v<Family, ZTEaseRateAction>) return this->rate_;
        else if constexpr (std::is_same_v<Family, ZTEaseElastic>) return this->period_;
        else return unused_;
    }
    float unused_ = 0;
};

#define ZT_EASE_CLASS(Name, ReversedName, Kind, Family) \
    class ReversedName;                                 \
    class Name final : public ZTEaseCurveAction<Name, ReversedName, ZTEaseCurveKind::Kind, Family> {};

ZT_EASE_CLASS(ZTEaseIn, ZTEaseIn, In, ZTEaseRateAction)
ZT_EASE_CLASS(ZTEaseOut, ZTEaseOut, Out, ZTEaseRateAction)
ZT_EASE_CLASS(ZTEaseInOut, ZTEaseInOut, InOut, ZTEaseRateAction)
ZT_EASE_CLASS(ZTEaseExponentialIn, ZTEaseExponentialOut, ExponentialIn, ZTEaseAction)
ZT_EASE_CLASS(ZTEaseExponentialOut, ZTEaseExponentialIn, ExponentialOut, ZTEaseAction)
ZT_EASE_CLASS(ZTEaseExponentialInOut, ZTEaseExponentialInOut, ExponentialInOut, ZTEaseAction)
ZT_EASE_CLASS(ZTEaseSineIn, ZTEaseSineOut, SineIn, ZTEaseAction)
ZT_EASE_CLASS(ZTEaseSineOut, ZTEaseSineIn, SineOut, ZTEaseAction)
ZT_EASE_CLASS(ZTEaseSineInOut, ZTEaseSineInOut, SineInOut, ZTEaseAction)
ZT_EASE_CLASS(ZTEaseElasticIn, ZTEaseElasticOut, ElasticIn, ZTEaseElastic)
ZT_EASE_CLASS(ZTEaseElasticOut, ZTEaseElasticIn, ElasticOut, ZTEaseElastic)
ZT_EASE_CLASS(ZTEaseElasticInOut, ZTEaseElasticInOut, ElasticInOut, ZTEaseElastic)
ZT_EASE_CLASS(ZTEaseBounceIn, ZTEaseBounceOut, BounceIn, ZTEaseBounce)
ZT_EASE_CLASS(ZTEaseBounceOut, ZTEaseBounceIn, BounceOut, ZTEaseBounce)
ZT_EASE_CLASS(ZTEaseBounceInOut, ZTEaseBounceInOut, BounceInOut, ZTEaseBounce)
ZT_EASE_CLASS(ZTEaseBackIn, ZTEaseBackOut, BackIn, ZTEaseAction)
ZT_EASE_CLASS(ZTEaseBackOut, ZTEaseBackIn, BackOut, ZTEaseAction)
ZT_EASE_CLASS(ZTEaseBackInOut, ZTEaseBackInOut, BackInOut, ZTEaseAction)

#undef ZT_EASE_CLASS

// Always around the inner action's reverse; defined once every class it may name is complete.
template <class Self, class Reversed, ZTEaseCurveKind Kind, class Family>
ZTFiniteTimeAction* ZTEaseCurveAction<Self, Reversed, Kind, Family>::reverse() const
{
    if constexpr (std::is_same_v<Family, ZTEaseRateAction>) {
        // In-out keeps its rate; in and out reverse with the reciprocal.
        const float rate = Kind == ZTEaseCurveKind::InOut ? this->rate_ : 1 / this->rate_;
        return Reversed::actionWithAction(this->innerReverse(), rate);
    } else if constexpr (std::is_same_v<Family, ZTEaseElastic>) {
        return Reversed::actionWithAction(this->innerReverse(), this->period_);
    } else {
        return Reversed::actionWithAction(this->innerReverse());
    }
}
