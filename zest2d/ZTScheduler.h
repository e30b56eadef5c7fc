// The engine's clock: once per frame the director ticks it; it then runs every per-frame
// update in priority order and afterwards every target's interval timers. Callbacks may
// change its tables while it runs them.
#pragma once

#include "ZTArrayRecord.h"
#include "ZTObject.h"
#include "ZTSelector.h"
#include "ZTSharedInstance.h"
#include "ZTSteppedEntry.h"

// One scheduled method of one target, fired every `interval` seconds.
class ZTTimer : public ZTObject {
public:
    [[nodiscard]] static ZTTimer* timerWithTarget(ZTObject* target, SEL_SCHEDULE selector);
    [[nodiscard]] static ZTTimer* timerWithTarget(ZTObject* target, SEL_SCHEDULE selector, float interval);

    // The plain initialiser raises "TimerInvalid".
    [[nodiscard]] bool init();
    [[nodiscard]] bool initWithTarget(ZTObject* target, SEL_SCHEDULE selector);
    [[nodiscard]] bool initWithTarget(ZTObject* target, SEL_SCHEDULE selector, float interval);

    // Arms on the first call (the dt is dropped), then fires with the accumulated time once
    // it reaches the interval; the overshoot is not carried over.
    void update(float dt) override;

    float interval() const { return interval_; }
    void setInterval(float interval) { interval_ = interval; }
    SEL_SCHEDULE selector() const { return selector_; }
    ZTObject* target() const { return target_; }
    float elapsed() const { return elapsed_; }

    std::string description() const override;

private:
    ZTObject* target_ = nullptr;  // not counted: the scheduler holds the target
    SEL_SCHEDULE selector_;
    float elapsed_ = -1;
    float interval_ = 0;
};

struct ztSchedulerListEntry;
struct ztSchedulerUpdateEntry;
struct ztSchedulerTimerEntry;

class ZTScheduler : public ZTObject, public ZTSharedInstance<ZTScheduler> {
public:
    static ZTScheduler* sharedScheduler() { return sharedInstance(); }
    // Empties the tables at once; a running tick keeps the object until it returns.
    static void purgeSharedScheduler();

    ZTScheduler();
    ~ZTScheduler() override;
    [[nodiscard]] bool init();

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    void tick(float dt);

    void scheduleSelector(SEL_SCHEDULE selector, ZTObject* target, float interval, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, ZTObject* target);
    // A second registration for a target that already has an update is ignored (and logged).
    void scheduleUpdateForTarget(ZTObject* target, int priority, bool paused);
    void unscheduleUpdateForTarget(ZTObject* target);
    void unscheduleAllSelectorsForTarget(ZTObject* target);
    void unscheduleAllSelectors();
    void pauseTarget(ZTObject* target);
    void resumeTarget(ZTObject* target);

    // Not supported: they only assert.
    void scheduleTimer(ZTTimer* timer);
    void unscheduleTimer(ZTTimer* timer);
    void unscheduleAllTimers();

    // For inspection by tests and tools.
    bool isTargetPaused(ZTObject* target) const;
    bool hasUpdate(ZTObject* target) const;
    uint32_t timerCount(ZTObject* target) const;

private:
    void removeTimerEntry(ztSchedulerTimerEntry* entry);
    void removeListEntry(ztSchedulerListEntry* entry);

    float timeScale_ = 1.0f;
    ztSchedulerListEntry* updatesNeg_ = nullptr;
    ztSchedulerListEntry* updates0_ = nullptr;
    ztSchedulerListEntry* updatesPos_ = nullptr;
    ztSchedulerUpdateEntry* hashForUpdates_ = nullptr;
    ztSchedulerTimerEntry* hashForSelectors_ = nullptr;
    // The timer record whose turn it is.
    ZTSteppedEntry<ztSchedulerTimerEntry> currentTarget_{};
    // The update walk's next entry; removing it mid-walk moves the walk on past it.
    ztSchedulerListEntry* nextUpdate_ = nullptr;
};
