// Actions that take time, and the composites that build longer behaviours from shorter ones:
// the plain wait, sequences, repeats, spawns and reverse-time.
#pragma once

#include <cfloat>

#include "ZTAction.h"

class ZTIntervalAction : public ZTFiniteTimeAction {
public:
    // Raises "IntervalActionInit": an interval action needs a duration.
    [[nodiscard]] bool init() override;
    // A zero duration becomes FLT_EPSILON, so every interval action takes two steps at least.
    [[nodiscard]] bool initWithDuration(float duration);
    [[nodiscard]] bool initCopy(ZTIntervalAction& fresh) const { return fresh.initWithDuration(duration_); }

    void startWithTarget(ZTNode* target) override;
    // The first step after a start primes (drops its dt and applies update(0)); later steps
    // add their dt; the step at which the elapsed time reaches the duration applies update(1).
    void step(float dt) override;
    bool isDone() const override;
    // Raises "ReverseActionNotImplemented"; reversible classes replace it.
    ZTFiniteTimeAction* reverse() const override;

    float elapsed() const { return elapsed_; }

    // The amplitude of effects that have one, driven by the amplitude wrappers; here both
    // raise "IntervalAction (Amplitude)".
    virtual void setAmplitudeRate(float amplitudeRate);
    virtual float getAmplitudeRate() const;

protected:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

class ZTDelayTime : public ZTActionCreator<ZTDelayTime, ZTIntervalAction> {
public:
    void update(float) override {}
    ZTFiniteTimeAction* reverse() const override;
};

// Two actions one after the other; `actions` folds longer lists.
class ZTSequence : public ZTActionCreator<ZTSequence, ZTIntervalAction> {
public:
    [[nodiscard]] static ZTFiniteTimeAction* actions(std::initializer_list<ZTFiniteTimeAction*> list)
    {
        return ztFoldActions<ZTSequence>(list);
    }
    [[nodiscard]] bool initOne(ZTFiniteTimeAction* one, ZTFiniteTimeAction* two);
    [[nodiscard]] bool initCopy(ZTSequence& fresh) const;

    void startWithTarget(ZTNode* target) override;
    void stop() override;
    void update(float t) override;
    ZTFiniteTimeAction* reverse() const override;

    ZTFiniteTimeAction* first() const { return actions_[0]; }
    ZTFiniteTimeAction* second() const { return actions_[1]; }

private:
    Ref<ZTFiniteTimeAction> actions_[2];
    float split_ = 0;
    int32_t last_ = -1;
};

// One action a given number of times; each repetition starts from where the last one ended.
class ZTRepeat : public ZTActionCreator<ZTRepeat, ZTIntervalAction> {
public:
    [[nodiscard]] bool initWithAction(ZTFiniteTimeAction* action, uint32_t times);
    [[nodiscard]] bool initCopy(ZTRepeat& fresh) const;

    void startWithTarget(ZTNode* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override { return total_ == times_; }
    ZTFiniteTimeAction* reverse() const override;

private:
    uint32_t times_ = 0;
    uint32_t total_ = 0;
    Ref<ZTFiniteTimeAction> other_;
};

// Two actions together; the shorter one is padded with a delay to the longer one's duration.
class ZTSpawn : public ZTActionCreator<ZTSpawn, ZTIntervalAction> {
public:
    [[nodiscard]] static ZTFiniteTimeAction* actions(std::initializer_list<ZTFiniteTimeAction*> list)
    {
        return ztFoldActions<ZTSpawn>(list);
    }
    [[nodiscard]] bool initOne(ZTFiniteTimeAction* one, ZTFiniteTimeAction* two);
    [[nodiscard]] bool initCopy(ZTSpawn& fresh) const;

    void startWithTarget(ZTNode* target) override;
    void stop() override;
    void update(float t) override;
    ZTFiniteTimeAction* reverse() const override;

private:
    Ref<ZTFiniteTimeAction> one_, two_;
};

// Runs an action backwards.
class ZTReverseTime : public ZTActionCreator<ZTReverseTime, ZTIntervalAction> {
public:
    [[nodiscard]] bool initWithAction(ZTFiniteTimeAction* action);
    [[nodiscard]] bool initCopy(ZTReverseTime& fresh) const;

    void startWithTarget(ZTNode* target) override;
    void stop() override;
    void update(float t) override;
    ZTFiniteTimeAction* reverse() const override;

private:
    Ref<ZTFiniteTimeAction> other_;
};
