/*
 * Runs per-frame updates and interval timers for targets. Each update registration is an entry in
 * one of three lists, for priority below, at or above zero, each sorted by priority. A hash record
 * keyed by the target retains the target and points back at that entry. A target with timers has
 * one hash record holding its timer array and pause flag, which also retains the target. tick
 * walks the three lists in order and then every timer record; nextUpdate_, currentTarget_ and each
 * record's currentTimer let callbacks unschedule things while the walks are still running.
 */
#include "ZTScheduler.h"

#include <uthash.h>
#include <utlist.h>

#include <cstdlib>

#include "ZTException.h"
#include "ZTMacros.h"
#include "ZTSteppedEntry.h"

// ---- timer ----

ZTTimer* ZTTimer::timerWithTarget(ZTObject* target, SEL_SCHEDULE selector)
{
    return timerWithTarget(target, selector, 0);
}

ZTTimer* ZTTimer::timerWithTarget(ZTObject* target, SEL_SCHEDULE selector, float interval)
{
    // The cast picks the three-argument initWithTarget overload so its address can be taken.
    return ztCreate<ZTTimer>(static_cast<bool (ZTTimer::*)(ZTObject*, SEL_SCHEDULE, float)>(&ZTTimer::initWithTarget),
                             target, selector, interval);
}

bool ZTTimer::init()
{
    // Always raises: a timer can only be made with a target and a selector.
    ZTException::raise("TimerInvalid", "Invalid init for Timer. Use initWithTarget:sel:");
}

bool ZTTimer::initWithTarget(ZTObject* target, SEL_SCHEDULE selector) { return initWithTarget(target, selector, 0); }

bool ZTTimer::initWithTarget(ZTObject* target, SEL_SCHEDULE selector, float interval)
{
    target_ = target;
    selector_ = selector;
    // -1 marks a timer that has not ticked yet, so its first update only sets elapsed to 0 and
    // that tick's dt is not counted.
    elapsed_ = -1;
    interval_ = interval;
    return true;
}

void ZTTimer::update(float dt)
{
    if (elapsed_ == -1) {
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // Example: with an interval of 1 and 0.4 per frame, elapsed goes 0, 0.4, 0.8, 1.2. It fires on
    // the fourth update with 1.2 and then restarts at 0, so the overshoot is dropped. An interval
    // of 0 fires on every update.
    if (elapsed_ >= interval_) {
        selector_(target_, elapsed_);
        elapsed_ = 0;
    }
}

std::string ZTTimer::description() const
{
    return ztFormat("<%s = %08X | target:%s selector:(%s)>", className().c_str(), addressTag(),
                    target_ ? target_->className().c_str() : "(null)", selector_.name());
}

// ---- records ----

// One per update registration, in one of the three priority lists.
struct ztSchedulerListEntry {
    ztSchedulerListEntry* prev;
    ztSchedulerListEntry* next;
    ZTObject* target;  // not counted: the update record holds it
    int priority;
    bool paused;
};

// One per target with an update.
struct ztSchedulerUpdateEntry {
    // Points at whichever of the three list heads holds entry, so unscheduling can unlink it
    // without a search.
    ztSchedulerListEntry** list;
    ztSchedulerListEntry* entry;
    ZTObject* target;  // counted
    UT_hash_handle hh;
};

// One per target with timers.
struct ztSchedulerTimerEntry {
    ztArray* timers;
    ZTObject* target;  // counted
    // The timer walk's position, kept in the record so that unscheduleSelector can shift it when
    // it removes a timer.
    uint32_t timerIndex;
    // tick brackets each timer's update with its begin and end, and unschedule calls report
    // removals to it.
    ZTSteppedEntry<ZTTimer> currentTimer;
    // One flag for all of the target's timers; scheduleSelector asserts that new timers agree with
    // it.
    bool paused;
    UT_hash_handle hh;
};

namespace {
template <class T>
T* allocateRecord()
{
    // calloc zeroes the record, so its pointers start null and its flags start false. Records are
    // released with std::free, never delete.
    auto* record = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (!record) {
        ZTLOG("out of memory in the scheduler");
        // Allocation failure aborts instead of returning null, so callers never check.
        std::abort();
    }
    return record;
}

ztSchedulerTimerEntry* findTimers(ztSchedulerTimerEntry* table, ZTObject* target)
{
    ztSchedulerTimerEntry* found = nullptr;
    // Keyed by the target pointer's value.
    HASH_FIND_PTR(table, &target, found);
    return found;
}

ztSchedulerUpdateEntry* findUpdate(ztSchedulerUpdateEntry* table, ZTObject* target)
{
    ztSchedulerUpdateEntry* found = nullptr;
    HASH_FIND_PTR(table, &target, found);
    return found;
}
}  // namespace

// ---- scheduler ----

ZTScheduler::ZTScheduler() = default;

ZTScheduler::~ZTScheduler()
{
    // Releases every target that the records retain.
    unscheduleAllSelectors();
}

bool ZTScheduler::init()
{
    // At 1, tick leaves dt unchanged; it multiplies only for other scales.
    timeScale_ = 1.0f;
    return true;
}

void ZTScheduler::purgeSharedScheduler()
{
    // Emptied now rather than at destruction: a tick that is running keeps the scheduler
    // alive until it returns, and nothing more should fire in it.
    if (hasSharedInstance()) sharedScheduler()->unscheduleAllSelectors();
    purgeSharedInstance();
}

void ZTScheduler::tick(float dt)
{
    // A callback may purge the shared scheduler; this tick still has to finish its walk.
    Ref<ZTScheduler> keepAlive(this, kZTRetain);
    // Example: a time scale of 0.5 with a frame of 0.032 passes 0.016 to updates and timers.
    if (timeScale_ != 1.0f) dt *= timeScale_;

    // Each list's head is read when its walk begins: an earlier list's callbacks may change it.
    for (ztSchedulerListEntry** list : {&updatesNeg_, &updates0_, &updatesPos_}) {
        // nextUpdate_ is a member rather than a local, so removeListEntry can move it when a
        // callback unschedules the entry about to be visited.
        for (ztSchedulerListEntry* entry = *list; entry; entry = nextUpdate_) {
            nextUpdate_ = entry->next;
            if (entry->paused) continue;
            // Held for the call: the target may unschedule its own update inside it.
            Ref<ZTObject> target(entry->target, kZTRetain);
            target->update(dt);
        }
    }
    // Cleared so that a removal outside the walk never matches a stale pointer.
    nextUpdate_ = nullptr;

    for (ztSchedulerTimerEntry* record = hashForSelectors_; record;) {
        // Marks this record as the one being walked. Unschedule calls that empty it during its
        // turn leave freeing it to the check below.
        currentTarget_.begin(record);
        if (!record->paused) {
            // The index lives in the record so removals made during a timer's call can adjust it.
            for (record->timerIndex = 0; record->timerIndex < record->timers->count; ++record->timerIndex) {
                auto* timer = static_cast<ZTTimer*>(record->timers->elements[record->timerIndex]);
                record->currentTimer.begin(timer);
                timer->update(dt);
                record->currentTimer.end();
            }
        }
        // Read before any removal, because removeTimerEntry frees the record together with its
        // hash handle.
        ztSchedulerTimerEntry* next = static_cast<ztSchedulerTimerEntry*>(record->hh.next);
        // Emptied during its turn, and not refilled: it goes now.
        if (currentTarget_.end() && record->timers->count == 0) removeTimerEntry(record);
        record = next;
    }
}

void ZTScheduler::scheduleSelector(SEL_SCHEDULE selector, ZTObject* target, float interval, bool paused)
{
    ZTAssert(selector, "Argument selector must be non-nil");
    ZTAssert(target, "Argument target must be non-nil");

    // A target's first timer creates its record and retains the target; later timers reuse that
    // record.
    ztSchedulerTimerEntry* record = findTimers(hashForSelectors_, target);
    if (!record) {
        record = allocateRecord<ztSchedulerTimerEntry>();
        record->target = target;
        target->retain();
        record->paused = paused;
        HASH_ADD_PTR(hashForSelectors_, target, record);
    } else {
        // Pausing is per target, so a new timer cannot differ from the timers already there.
        ZTAssert(record->paused == paused,
                 "ZTScheduler. Trying to schedule a selector with a pause value different than the target");
    }

    // Only a record allocated just above lacks an array; it starts with room for 10.
    if (!record->timers) {
        record->timers = ztArrayNew(10);
    } else {
        for (uint32_t i = 0; i < record->timers->count; ++i) {
            auto* timer = static_cast<ZTTimer*>(record->timers->elements[i]);
            // A selector already scheduled for this target is not added twice; only its interval
            // is set.
            if (timer->selector() == selector) {
                timer->setInterval(interval);
                return;
            }
        }
    }

    Ref<ZTTimer> timer = ztMake<ZTTimer>(
        static_cast<bool (ZTTimer::*)(ZTObject*, SEL_SCHEDULE, float)>(&ZTTimer::initWithTarget), target, selector,
        interval);
    // Appended at the end, so a target's timers fire in the order they were scheduled.
    ztArrayAppendObject(record->timers, timer);
}

void ZTScheduler::unscheduleSelector(SEL_SCHEDULE selector, ZTObject* target)
{
    // Both null is a silent no-op; exactly one null trips an assertion.
    if (!target && !selector) return;
    ZTAssert(target, "Target MUST not be nil");
    ZTAssert(selector, "Selector MUST not be NULL");

    ztSchedulerTimerEntry* record = findTimers(hashForSelectors_, target);
    if (!record) return;
    ztArray* timers = record->timers;
    for (uint32_t i = 0; i < timers->count; ++i) {
        auto* timer = static_cast<ZTTimer*>(timers->elements[i]);
        if (!(timer->selector() == selector)) continue;

        record->currentTimer.willRemove(timer);
        ztArrayRemoveObjectAtIndex(timers, i);
        // Keep the running walk on the same next timer; the unsigned index may wrap before
        // the walk's increment.
        if (record->timerIndex >= i) --record->timerIndex;

        // When the last timer goes, the record is freed at once, unless tick is walking it; then
        // tick frees it after its turn.
        if (timers->count == 0 && !currentTarget_.willRemove(record)) removeTimerEntry(record);
        return;
    }
}

void ZTScheduler::scheduleUpdateForTarget(ZTObject* target, int priority, bool paused)
{
    ZTAssert(target, "Argument target must be non-nil");
    // One update per target: a second registration, even with another priority, is logged and
    // dropped.
    if (findUpdate(hashForUpdates_, target)) {
        ZTLOG("ZTScheduler: %s already has a per-frame update; the new registration is ignored",
              target->description().c_str());
        return;
    }

    auto* entry = allocateRecord<ztSchedulerListEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;

    ztSchedulerListEntry** list = &updates0_;
    // Priority 0 needs no search: equal priorities go in registration order at the tail.
    if (priority == 0) {
        DL_APPEND(updates0_, entry);
    } else {
        list = priority < 0 ? &updatesNeg_ : &updatesPos_;
        // The walk stops at the first higher priority, so equal ones keep their registration
        // order. Example: in a list of -5, -3, -3, a new -3 is appended, while a new -4 goes
        // before the first -3.
        ztSchedulerListEntry* before = *list;
        while (before && before->priority <= priority) before = before->next;
        if (before) {
            DL_PREPEND_ELEM(*list, before, entry);
        } else {
            DL_APPEND(*list, entry);
        }
    }

    auto* record = allocateRecord<ztSchedulerUpdateEntry>();
    // The list head is kept so that unscheduling unlinks the entry from the right list.
    record->list = list;
    record->entry = entry;
    record->target = target;
    // The update record holds this reference; the list entry's pointer relies on it.
    target->retain();
    HASH_ADD_PTR(hashForUpdates_, target, record);
}

void ZTScheduler::unscheduleUpdateForTarget(ZTObject* target)
{
    if (!target) return;
    ztSchedulerUpdateEntry* record = findUpdate(hashForUpdates_, target);
    if (!record) return;
    // Moves a running walk past this entry before the entry is freed.
    removeListEntry(record->entry);
    DL_DELETE(*record->list, record->entry);
    std::free(record->entry);
    HASH_DEL(hashForUpdates_, record);
    std::free(record);
    // Released last, because the target may be destroyed by it; nothing reads it afterwards.
    target->release();
}

void ZTScheduler::removeListEntry(ztSchedulerListEntry* entry)
{
    // The update walk has noted this entry as its next one: move the walk past it.
    if (nextUpdate_ == entry) nextUpdate_ = entry->next;
}

void ZTScheduler::unscheduleAllSelectorsForTarget(ZTObject* target)
{
    // After the timer record goes the target may be gone; below it is only compared.
    if (!target) return;
    if (ztSchedulerTimerEntry* record = findTimers(hashForSelectors_, target)) {
        record->currentTimer.willRemoveAll();
        ztArrayRemoveAllObjects(record->timers);
        // Emptied but kept while tick is walking this record; otherwise it is freed now.
        if (!currentTarget_.willRemove(record)) removeTimerEntry(record);
    }
    unscheduleUpdateForTarget(target);
}

void ZTScheduler::unscheduleAllSelectors()
{
    for (ztSchedulerTimerEntry* record = hashForSelectors_; record;) {
        // Read first, because unscheduling frees the current record.
        auto* next = static_cast<ztSchedulerTimerEntry*>(record->hh.next);
        unscheduleAllSelectorsForTarget(record->target);
        record = next;
    }
    // The three heads are copied when the loop starts. Each entry is unscheduled through its
    // target, which unlinks and frees it, so next is saved beforehand.
    for (ztSchedulerListEntry* list : {updates0_, updatesNeg_, updatesPos_}) {
        for (ztSchedulerListEntry* entry = list; entry;) {
            ztSchedulerListEntry* next = entry->next;
            unscheduleUpdateForTarget(entry->target);
            entry = next;
        }
    }
}

void ZTScheduler::removeTimerEntry(ztSchedulerTimerEntry* record)
{
    // The target is copied out before the record is freed and released only afterwards.
    ztArrayFree(record->timers);
    HASH_DEL(hashForSelectors_, record);
    ZTObject* target = record->target;
    std::free(record);
    target->release();
}

void ZTScheduler::pauseTarget(ZTObject* target)
{
    ZTAssert(target, "target must be non nil");
    // Pausing covers both the target's timers and its per-frame update; a target with neither is
    // left alone.
    if (ztSchedulerTimerEntry* record = findTimers(hashForSelectors_, target)) record->paused = true;
    if (ztSchedulerUpdateEntry* record = findUpdate(hashForUpdates_, target)) {
        ZTAssert(record->entry, "pauseTarget: unknown error");
        record->entry->paused = true;
    }
}

void ZTScheduler::resumeTarget(ZTObject* target)
{
    ZTAssert(target, "target must be non nil");
    if (ztSchedulerTimerEntry* record = findTimers(hashForSelectors_, target)) record->paused = false;
    if (ztSchedulerUpdateEntry* record = findUpdate(hashForUpdates_, target)) {
        ZTAssert(record->entry, "resumeTarget: unknown error");
        record->entry->paused = false;
    }
}

// These only assert: timers are scheduled by selector and target.
void ZTScheduler::scheduleTimer(ZTTimer*) { ZTAssert(false, "Not implemented. Use scheduleSelector:forTarget:"); }
void ZTScheduler::unscheduleTimer(ZTTimer*) { ZTAssert(false, "Not implemented. Use unscheduleSelector:forTarget:"); }
void ZTScheduler::unscheduleAllTimers() { ZTAssert(false, "Not implemented. Use unscheduleAllSelectors"); }

bool ZTScheduler::isTargetPaused(ZTObject* target) const
{
    // The timer record's flag is checked first, the update entry's only when the target has no
    // timers; an unknown target reports false.
    if (ztSchedulerTimerEntry* record = findTimers(hashForSelectors_, target)) return record->paused;
    if (ztSchedulerUpdateEntry* record = findUpdate(hashForUpdates_, target)) return record->entry->paused;
    return false;
}

bool ZTScheduler::hasUpdate(ZTObject* target) const { return findUpdate(hashForUpdates_, target) != nullptr; }

uint32_t ZTScheduler::timerCount(ZTObject* target) const
{
    ztSchedulerTimerEntry* record = findTimers(hashForSelectors_, target);
    // A target without a record has 0 timers.
    return record ? record->timers->count : 0;
}
