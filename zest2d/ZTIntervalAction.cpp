/*
 * Timed actions: the interval base turns elapsed time into a fraction t between 0 and 1 and passes
 * it to update, and the composites (sequence, repeat, spawn, reverse time) map their own t onto
 * the inner actions they retain. Composites start inner actions from their own startWithTarget or
 * during update, and their stop stops the inner actions before the base stop. Copies copy the
 * inner actions; reverse builds a new composite from the inner reverses.
 */
#include "ZTIntervalAction.h"

#include <algorithm>
#include <cmath>

#include "ZTException.h"
#include "ZTMacros.h"

// ---- interval base ----

bool ZTIntervalAction::init() { ZTException::raise("IntervalActionInit", "Init not supported. Use InitWithDuration"); }

bool ZTIntervalAction::initWithDuration(float duration)
{
    if (!ZTAction::init()) return false;
    // Keeps the division of the timing rule defined.
    duration_ = duration == 0 ? FLT_EPSILON : duration;
    elapsed_ = 0;
    // The first step reports t = 0 whatever its dt, so every interval action sees its start state
    // once.
    firstTick_ = true;
    return true;
}

void ZTIntervalAction::startWithTarget(ZTNode* target)
{
    ZTFiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ZTIntervalAction::step(float dt)
{
    // Steps before a start do nothing.
    if (!target_) return;
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // With duration 2 and steps of 0.5 the updates get 0, 0.25, 0.5, 0.75 and 1; the clamp turns a
    // step past the end into exactly 1.
    update(std::min(1.0f, elapsed_ / duration_));
}

bool ZTIntervalAction::isDone() const { return elapsed_ >= duration_; }

ZTFiniteTimeAction* ZTIntervalAction::reverse() const
{
    ZTException::raise("ReverseActionNotImplemented", "Reverse Action not implemented");
}

void ZTIntervalAction::setAmplitudeRate(float)
{
    // Only amplitude-driven effects override these two.
    ZTException::raise("IntervalAction (Amplitude)", "Abstract class needs implementation");
}

float ZTIntervalAction::getAmplitudeRate() const
{
    ZTException::raise("IntervalAction (Amplitude)", "Abstract class needs implementation");
}

// ---- delay ----

ZTFiniteTimeAction* ZTDelayTime::reverse() const { return actionWithDuration(duration_); }

// ---- sequence ----

bool ZTSequence::initOne(ZTFiniteTimeAction* one, ZTFiniteTimeAction* two)
{
    ZTAssert(one, "Sequence: argument one must be non-nil");
    ZTAssert(two, "Sequence: argument two must be non-nil");
    // The sequence lasts as long as both inner actions together.
    if (!initWithDuration(one->duration() + two->duration())) return false;
    actions_[0] = Ref(one, kZTRetain);
    actions_[1] = Ref(two, kZTRetain);
    return true;
}

bool ZTSequence::initCopy(ZTSequence& fresh) const
{
    return fresh.initOne(ztCopy(actions_[0].get()).get(), ztCopy(actions_[1].get()).get());
}

void ZTSequence::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    // The share of the sequence's time that belongs to the first action: with durations 1 and 3 it
    // is 0.25, and at t = 0.5 the second action runs at (0.5 - 0.25) / 0.75 = 1/3.
    split_ = actions_[0]->duration() / duration_;
    // -1 means no inner action has been started yet.
    last_ = -1;
}

void ZTSequence::stop()
{
    if (!target_) return;
    actions_[0]->stop();
    actions_[1]->stop();
    ZTIntervalAction::stop();
}

void ZTSequence::update(float t)
{
    if (!target_) return;
    int32_t found;
    float innerT;
    if (t >= split_) {
        found = 1;
        // A split of 1 means the second action has no time of its own, so it is given its end at
        // once rather than dividing by 0.
        innerT = split_ == 1 ? 1 : (t - split_) / (1 - split_);
    } else {
        found = 0;
        innerT = split_ != 0 ? t / split_ : 1;
    }

    // The inner actions may call back into game code that removes the node and all of its
    // actions; the manager keeps this sequence alive, the target pointer stays ours.
    ZTNode* target = target_;
    if (found == 1 && last_ == -1) {
        // The first update already lies past the split: the first action still runs once.
        actions_[0]->startWithTarget(target);
        actions_[0]->update(1);
        actions_[0]->stop();
    }
    // When the running action changes, the previous one is brought to its end state and stopped
    // first, even when a large step jumped past the split.
    if (last_ != found) {
        if (last_ != -1) {
            actions_[last_]->update(1);
            actions_[last_]->stop();
        }
        actions_[found]->startWithTarget(target);
    }
    actions_[found]->update(innerT);
    last_ = found;
}

ZTFiniteTimeAction* ZTSequence::reverse() const
{
    // The inner actions are reversed and their order swapped.
    return actionOne(actions_[1]->reverse(), actions_[0]->reverse());
}

// ---- repeat ----

bool ZTRepeat::initWithAction(ZTFiniteTimeAction* action, uint32_t times)
{
    // A count of 0 gives duration 0, which the duration initialisation replaces with FLT_EPSILON.
    if (!initWithDuration(action->duration() * static_cast<float>(times))) return false;
    times_ = times;
    total_ = 0;
    other_ = Ref(action, kZTRetain);
    return true;
}

bool ZTRepeat::initCopy(ZTRepeat& fresh) const { return fresh.initWithAction(ztCopy(other_.get()).get(), times_); }

void ZTRepeat::startWithTarget(ZTNode* target)
{
    total_ = 0;
    ZTIntervalAction::startWithTarget(target);
    // The inner action starts once here; update restarts it for each later repetition.
    other_->startWithTarget(target);
}

void ZTRepeat::stop()
{
    if (!target_) return;
    other_->stop();
    ZTIntervalAction::stop();
}

void ZTRepeat::update(float t)
{
    if (!target_) return;
    ZTNode* target = target_;
    const float repeated = t * static_cast<float>(times_);
    if (repeated > static_cast<float>(total_) + 1) {
        // One repetition ends per update; the next continues with the time already past.
        other_->update(1);
        ++total_;
        other_->stop();
        other_->startWithTarget(target);
        // With 3 repetitions, t = 0.5 gives 1.5 > 1, so the first repetition ends, total_ becomes
        // 1 and the restarted inner action runs at 0.5; after the last repetition it gets 0.
        other_->update(total_ == times_ ? 0 : repeated - static_cast<float>(total_));
    } else {
        float r = std::fmod(repeated, 1.0f);
        // At t = 1, fmod(3, 1) would give 0, the start state; forcing 1 leaves the last repetition
        // at its end.
        if (t == 1.0f) {
            r = 1;
            ++total_;
        }
        other_->update(std::min(r, 1.0f));
    }
}

ZTFiniteTimeAction* ZTRepeat::reverse() const { return actionWithAction(other_->reverse(), times_); }

// ---- spawn ----

bool ZTSpawn::initOne(ZTFiniteTimeAction* one, ZTFiniteTimeAction* two)
{
    ZTAssert(one, "Spawn: argument one must be non-nil");
    ZTAssert(two, "Spawn: argument two must be non-nil");
    const float d1 = one->duration(), d2 = two->duration();
    if (!initWithDuration(std::max(d1, d2))) return false;
    one_ = Ref(one, kZTRetain);
    two_ = Ref(two, kZTRetain);
    // The shorter action is padded with a delay so both last equally long and share the same t:
    // with durations 2 and 1 the second becomes itself followed by a delay of 1.
    if (d1 > d2) {
        two_ = Ref(ZTSequence::actionOne(two, ZTDelayTime::actionWithDuration(d1 - d2)), kZTRetain);
    } else if (d1 < d2) {
        one_ = Ref(ZTSequence::actionOne(one, ZTDelayTime::actionWithDuration(d2 - d1)), kZTRetain);
    }
    return true;
}

bool ZTSpawn::initCopy(ZTSpawn& fresh) const
{
    return fresh.initOne(ztCopy(one_.get()).get(), ztCopy(two_.get()).get());
}

void ZTSpawn::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void ZTSpawn::stop()
{
    if (!target_) return;
    one_->stop();
    two_->stop();
    ZTIntervalAction::stop();
}

void ZTSpawn::update(float t)
{
    if (!target_) return;
    one_->update(t);
    two_->update(t);
}

ZTFiniteTimeAction* ZTSpawn::reverse() const { return actionOne(one_->reverse(), two_->reverse()); }

// ---- reverse time ----

bool ZTReverseTime::initWithAction(ZTFiniteTimeAction* action)
{
    if (!initWithDuration(action->duration())) return false;
    other_ = Ref(action, kZTRetain);
    return true;
}

bool ZTReverseTime::initCopy(ZTReverseTime& fresh) const { return fresh.initWithAction(ztCopy(other_.get()).get()); }

void ZTReverseTime::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    other_->startWithTarget(target);
}

void ZTReverseTime::stop()
{
    if (!target_) return;
    other_->stop();
    ZTIntervalAction::stop();
}

void ZTReverseTime::update(float t)
{
    if (!target_) return;
    // t = 0.25 drives the inner action at 0.75, so it plays from its end back to its start.
    other_->update(1 - t);
}

// Reversing a reversed action gives a copy of the inner one.
ZTFiniteTimeAction* ZTReverseTime::reverse() const { return ztAutorelease(ztCopy(other_.get())); }
