// Moves one audio property (a source's gain, pan or pitch, the engine's master gain, a long
// audio source's volume) from a start value to an end value along an interpolation curve. The
// caller drives it with the progress t (a timer, an action, its own loop); nothing drives it
// otherwise. The modifier keeps its target alive.
#pragma once

#include "ZAFloatInterpolator.h"
#include "ZALongAudioSource.h"
#include "ZASoundEngine.h"
#include "ZASoundSource.h"
#include "ZTObject.h"

class ZAPropertyModifier : public ZTObject {
public:
    // Fails (with a log line) for a target the modifier cannot work on.
    [[nodiscard]] bool init(ZTObject* target, int interpolationType, float startVal, float endVal);

    // Below 1: the curve's value at t; from 1 on: the end value, then the target is stopped
    // when stopTargetWhenComplete is set.
    void modify(float t);

    // The curve keeps the values; 0 before init.
    float startValue() const { return interpolator_ ? interpolator_->start() : 0.0f; }
    void setStartValue(float startValue);
    float endValue() const { return interpolator_ ? interpolator_->end() : 0.0f; }
    void setEndValue(float endValue);
    int interpolationType() const;
    void setInterpolationType(int interpolationType);
    bool stopTargetWhenComplete() const { return stopTargetWhenComplete_; }
    void setStopTargetWhenComplete(bool stop) { stopTargetWhenComplete_ = stop; }

    ZTObject* target() const { return target_; }
    // The property's current value on the target (0 without one).
    float targetProperty() const { return target_ ? getTargetProperty() : 0.0f; }

protected:
    // What a kind of modifier changes; the base changes nothing. Called with a target only.
    virtual void setTargetProperty(float value) { (void)value; }
    virtual float getTargetProperty() const { return 0.0f; }
    virtual void stopTarget() {}
    // The kind of target the modifier accepts: any object for the base.
    virtual bool isAllowableTarget(ZTObject* target) const { return target != nullptr; }

private:
    Ref<ZAFloatInterpolator> interpolator_;
    Ref<ZTObject> target_;
    bool stopTargetWhenComplete_ = false;
};

// A modifier of one float property of a `Target`, read and written through its accessors and
// stopped through `Stop` (whatever that answers is not needed).
template <class Target, float (Target::*Get)() const, void (Target::*Set)(float), auto Stop>
class ZATargetPropertyModifier : public ZAPropertyModifier {
protected:
    void setTargetProperty(float value) override { (typedTarget()->*Set)(value); }
    float getTargetProperty() const override { return (typedTarget()->*Get)(); }
    void stopTarget() override { (void)(typedTarget()->*Stop)(); }
    bool isAllowableTarget(ZTObject* candidate) const override { return dynamic_cast<Target*>(candidate) != nullptr; }

private:
    Target* typedTarget() const { return static_cast<Target*>(target()); }
};

class ZASoundSourceFader
    : public ZATargetPropertyModifier<ZASoundSource, &ZASoundSource::gain, &ZASoundSource::setGain, &ZASoundSource::stop> {};

class ZASoundSourcePanner
    : public ZATargetPropertyModifier<ZASoundSource, &ZASoundSource::pan, &ZASoundSource::setPan, &ZASoundSource::stop> {};

class ZASoundSourcePitchBender
    : public ZATargetPropertyModifier<ZASoundSource, &ZASoundSource::pitch, &ZASoundSource::setPitch,
                                      &ZASoundSource::stop> {};

class ZASoundEngineFader : public ZATargetPropertyModifier<ZASoundEngine, &ZASoundEngine::masterGain,
                                                           &ZASoundEngine::setMasterGain, &ZASoundEngine::stopAllSounds> {};

class ZALongAudioSourceFader
    : public ZATargetPropertyModifier<ZALongAudioSource, &ZALongAudioSource::volume, &ZALongAudioSource::setVolume,
                                      &ZALongAudioSource::pause> {};
