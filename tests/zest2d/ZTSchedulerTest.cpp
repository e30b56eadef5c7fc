/*
 * Exercises the shared scheduler through recording targets: every call a Target receives is
 * appended to the file-wide calls log and its dt to the target's dts, and onCall lets a test
 * unschedule, reschedule or purge from inside a callback. The fixture clears the log before each
 * test and purges the shared scheduler after it, so every test starts from a fresh scheduler. The
 * tests cover the call order within one tick, interval arming and accumulated time, pausing and
 * time scale, changes made during the walk, and how long the scheduler keeps its targets alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZTAutoreleasePool.h"
#include "ZTException.h"
#include "ZTScheduler.h"

namespace {

// One vector for every target, so the log shows how calls of different targets interleave.
std::vector<std::string> calls;

// A target that records its calls and can run an action from inside any of them.
struct Target : ZTObject {
    // deadFlag, when given, is set on destruction so a test sees when the scheduler let go.
    explicit Target(std::string targetName, bool* deadFlag = nullptr) : name(std::move(targetName)), dead(deadFlag) {}
    ~Target() override { if (dead) *dead = true; }

    void update(float dt) override { record("update", dt); }
    void tick(float dt) { record("tick", dt); }
    void tock(float dt) { record("tock", dt); }

    void record(const char* what, float dt)
    {
        calls.push_back(name + "." + what);
        dts.push_back(dt);
        if (onCall) {
            auto action = onCall;  // the action may replace itself
            action(what);
        }
    }

    std::string name;
    bool* dead;
    std::vector<float> dts;
    std::function<void(const std::string&)> onCall;
};

class ZTSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    void TearDown() override { ZTScheduler::purgeSharedScheduler(); }

    // Adopts the new target, so the returned Ref holds its only reference until something
    // schedules it.
    Ref<Target> make(const std::string& name, bool* dead = nullptr) { return Ref<Target>(new Target(name, dead), kZTAdopt); }
    ZTScheduler* scheduler() { return ZTScheduler::sharedScheduler(); }
    void tick(float dt, int times = 1)
    {
        for (int i = 0; i < times; ++i) scheduler()->tick(dt);
    }

    // Gives autoreleased objects made during a test a pool that lasts as long as the fixture.
    ZTAutoreleasePool pool;
    SEL_SCHEDULE tickSel = zt_selector(Target, tick);
    SEL_SCHEDULE tockSel = zt_selector(Target, tock);
};

TEST_F(ZTSchedulerTest, UpdatesRunByPriorityListThenRegistrationOrderThenTimers)
{
    auto a = make("A"), b = make("B"), c = make("C"), z1 = make("Z1"), z2 = make("Z2"), p = make("P"), t = make("T");
    scheduler()->scheduleSelector(tickSel, t, 0, false);
    scheduler()->scheduleUpdateForTarget(p, 3, false);
    scheduler()->scheduleUpdateForTarget(z1, 0, false);
    scheduler()->scheduleUpdateForTarget(a, -1, false);
    scheduler()->scheduleUpdateForTarget(b, -1, false);
    scheduler()->scheduleUpdateForTarget(z2, 0, false);
    scheduler()->scheduleUpdateForTarget(c, -5, false);
    // Update targets run first, by priority -5, -1, 0, 3 with ties in registration order (A before
    // B, Z1 before Z2), and only then the selector timers.
    tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"C.update", "A.update", "B.update", "Z1.update", "Z2.update",
                                               "P.update", "T.tick"}));
}

TEST_F(ZTSchedulerTest, IntervalTimerArmsThenFiresWithTheAccumulatedTime)
{
    auto t = make("T");
    // Interval 1.0 with 0.4 per frame.
    scheduler()->scheduleSelector(tickSel, t, 1.0f, false);
    std::vector<int> firedAt;
    for (int i = 1; i <= 7; ++i) {
        size_t before = calls.size();
        tick(0.4f);
        if (calls.size() > before) firedAt.push_back(i);
    }
    // Tick 1 only arms the timer; ticks 2 to 4 accumulate 0.4, 0.8, 1.2 and it fires and starts
    // over, then ticks 5 to 7 reach 1.2 again.
    EXPECT_EQ(firedAt, (std::vector<int>{4, 7}));
    ASSERT_EQ(t->dts.size(), 2u);
    EXPECT_NEAR(t->dts[0], 1.2f, 1e-5);
    EXPECT_NEAR(t->dts[1], 1.2f, 1e-5);
}

TEST_F(ZTSchedulerTest, PerFrameTimerGetsZeroFirstThenTheFrameTime)
{
    auto t = make("T");
    scheduler()->scheduleSelector(tickSel, t, 0, false);
    tick(0.25f, 2);
    // As with interval timers, the first tick arms the timer and reports 0; after that each call
    // gets the frame dt.
    EXPECT_EQ(t->dts, (std::vector<float>{0.0f, 0.25f}));
}

TEST_F(ZTSchedulerTest, TimerUnschedulingItselfFinishesAndItsSiblingStillRuns)
{
    auto t = make("T");
    scheduler()->scheduleSelector(tickSel, t, 0, false);
    scheduler()->scheduleSelector(tockSel, t, 0, false);
    t->onCall = [&](const std::string& what) {
        if (what == "tick") scheduler()->unscheduleSelector(tickSel, t);
    };
    tick(0.1f);
    tick(0.1f);
    // tick unschedules itself during the first tick, yet tock still runs in that tick and the
    // next.
    EXPECT_EQ(calls, (std::vector<std::string>{"T.tick", "T.tock", "T.tock"}));
    EXPECT_EQ(scheduler()->timerCount(t), 1u);
}

TEST_F(ZTSchedulerTest, LosingTheLastTimerRemovesTheRecordAfterItsTurnAndReleasesTheTarget)
{
    bool dead = false;
    {
        auto t = make("T", &dead);
        scheduler()->scheduleSelector(tickSel, t, 0, false);
        // The lambda captures the raw pointer, not the Ref, so once t leaves scope only the
        // scheduler holds the target.
        Target* raw = t.get();
        t->onCall = [this, raw](const std::string&) { scheduler()->unscheduleSelector(tickSel, raw); };
    }
    auto next = make("N");
    scheduler()->scheduleSelector(tockSel, next, 0, false);
    EXPECT_FALSE(dead);  // the scheduler holds it
    tick(0.1f);
    // The record was dropped after T's call returned, releasing the last reference, and N's timer
    // still ran in the same tick.
    EXPECT_TRUE(dead);
    EXPECT_EQ(calls, (std::vector<std::string>{"T.tick", "N.tock"}));
}

TEST_F(ZTSchedulerTest, TargetAddedDuringATickRunsInThatTick)
{
    auto t = make("T"), late = make("L");
    scheduler()->scheduleSelector(tickSel, t, 0, false);
    t->onCall = [&](const std::string&) {
        // Cleared first so the addition happens only once.
        t->onCall = nullptr;
        scheduler()->scheduleSelector(tockSel, late, 0, false);
    };
    tick(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"T.tick", "L.tock"}));
    // L's timer was armed in the tick it was added, so its one call got the arming 0.
    EXPECT_EQ(late->dts, std::vector<float>{0.0f});
}

TEST_F(ZTSchedulerTest, ReschedulingKeepsAccumulatedTimeAndPausingKeepsIt)
{
    auto t = make("T");
    scheduler()->scheduleSelector(tickSel, t, 1.0f, false);
    tick(0.4f, 3);  // armed, then 0.8 accumulated
    // Rescheduling the same selector changes the interval to 2.0 but keeps the 0.8 already
    // accumulated and adds no second timer.
    scheduler()->scheduleSelector(tickSel, t, 2.0f, false);
    EXPECT_EQ(scheduler()->timerCount(t), 1u);
    scheduler()->pauseTarget(t);
    // Paused ticks add nothing to the accumulated time, however large dt is.
    tick(5.0f, 3);
    EXPECT_TRUE(calls.empty());
    scheduler()->resumeTarget(t);
    tick(0.4f, 2);  // 1.6
    EXPECT_TRUE(calls.empty());
    tick(0.4f);  // 2.0
    ASSERT_EQ(t->dts.size(), 1u);
    // 0.8 + 0.4·3 = 2.0 reaches the new interval exactly.
    EXPECT_NEAR(t->dts[0], 2.0f, 1e-5);
}

TEST_F(ZTSchedulerTest, PausedRecordAcceptsOnlyPausedSchedules)
{
    auto t = make("T");
    // The record is created paused, so both timers stay silent.
    scheduler()->scheduleSelector(tickSel, t, 0, true);
    scheduler()->scheduleSelector(tockSel, t, 0, true);
    EXPECT_EQ(scheduler()->timerCount(t), 2u);
    tick(0.1f);
    EXPECT_TRUE(calls.empty());
    // A record's pause state must match: scheduling an unpaused selector on the paused target
    // aborts.
    EXPECT_DEATH(scheduler()->scheduleSelector(zt_selector(Target, update), t, 0, false),
                 "ZTScheduler. Trying to schedule a selector with a pause value different than the target");
}

TEST_F(ZTSchedulerTest, TimeScaleScalesEveryDt)
{
    auto t = make("T");
    scheduler()->setTimeScale(0.5f);
    scheduler()->scheduleUpdateForTarget(t, 0, false);
    scheduler()->scheduleSelector(tickSel, t, 0, false);
    tick(0.5f, 2);
    // Scale 0.5 turns each 0.5 into 0.25; in each tick the update runs before the timer, and the
    // timer's first call is its arming 0.
    EXPECT_EQ(t->dts, (std::vector<float>{0.25f, 0.0f, 0.25f, 0.25f}));
}

TEST_F(ZTSchedulerTest, UpdateTargetUnschedulingItselfLivesUntilItsCallReturns)
{
    bool dead = false;
    bool aliveAfterUnschedule = false;
    {
        auto t = make("T", &dead);
        scheduler()->scheduleUpdateForTarget(t, 0, false);
        Target* raw = t.get();
        // Checks inside the callback, right after unscheduling, that the target has not been
        // destroyed yet.
        raw->onCall = [&, raw](const std::string&) {
            scheduler()->unscheduleUpdateForTarget(raw);
            aliveAfterUnschedule = !dead && raw->name == "T";
        };
    }
    tick(0.1f);
    EXPECT_TRUE(aliveAfterUnschedule);
    // It died once the callback returned, as the scheduler held the only reference.
    EXPECT_TRUE(dead);
}

TEST_F(ZTSchedulerTest, RemovingTheNextUpdateEntryDuringTheWalkSkipsItSafely)
{
    auto a = make("A"), b = make("B"), c = make("C");
    for (auto* t : {a.get(), b.get(), c.get()}) scheduler()->scheduleUpdateForTarget(t, 0, false);
    // A removes B, which comes next in the same list, so the walk must step over it.
    a->onCall = [&](const std::string&) { scheduler()->unscheduleUpdateForTarget(b); };
    tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.update", "C.update"}));
}

TEST_F(ZTSchedulerTest, RemovingTheFirstEntryOfALaterPriorityListDuringTheWalkSkipsIt)
{
    // A burst's end callback in the action manager (priority 0) removes a particle system
    // whose update sits first in the positive list.
    auto a = make("A"), b = make("B"), c = make("C");
    scheduler()->scheduleUpdateForTarget(a, 0, false);
    scheduler()->scheduleUpdateForTarget(b, 1, false);
    scheduler()->scheduleUpdateForTarget(c, 1, false);
    a->onCall = [&](const std::string&) { scheduler()->unscheduleUpdateForTarget(b); };
    tick(0.1f);
    // B sat at the head of the priority-1 list when A, running in the priority-0 list, removed it.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.update", "C.update"}));
}

TEST_F(ZTSchedulerTest, SecondUpdateRegistrationIsIgnoredSoOneUnscheduleRemovesIt)
{
    auto t = make("T");
    scheduler()->scheduleUpdateForTarget(t, 0, false);
    // The second call, with another priority, has no effect.
    scheduler()->scheduleUpdateForTarget(t, 5, false);
    tick(0.1f);
    EXPECT_EQ(calls.size(), 1u);
    scheduler()->unscheduleUpdateForTarget(t);
    EXPECT_FALSE(scheduler()->hasUpdate(t));
    // Back to the Ref's one reference: the ignored duplicate did not retain again.
    EXPECT_EQ(t->retainCount(), 1u);
    tick(0.1f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ZTSchedulerTest, PurgeFromATimerFinishesTheTickAndStopsEverythingElse)
{
    auto a = make("A"), b = make("B");
    scheduler()->scheduleSelector(tickSel, a, 0, false);
    scheduler()->scheduleSelector(tockSel, a, 0, false);
    scheduler()->scheduleSelector(tickSel, b, 0, false);
    ZTScheduler* old = scheduler();
    // Purging the scheduler from inside A.tick.
    a->onCall = [&](const std::string&) { ZTScheduler::purgeSharedScheduler(); };
    old->tick(0.1f);
    // A.tock and B.tick never run: the tick ends after A's call.
    EXPECT_EQ(calls, std::vector<std::string>{"A.tick"});
    // Purging released the scheduler's references to both targets.
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(b->retainCount(), 1u);
    // sharedScheduler builds a new scheduler after a purge.
    EXPECT_NE(ZTScheduler::sharedScheduler(), nullptr);
}

TEST_F(ZTSchedulerTest, UnscheduleAllForTargetFromItsOwnTimer)
{
    auto a = make("A"), b = make("B");
    scheduler()->scheduleSelector(tickSel, a, 0, false);
    scheduler()->scheduleSelector(tockSel, a, 0, false);
    scheduler()->scheduleUpdateForTarget(a, 0, false);
    scheduler()->scheduleSelector(tickSel, b, 0, false);
    // The first tick arms every timer; the log is then cleared so only the next two ticks are
    // checked.
    tick(0.1f);
    calls.clear();
    a->onCall = [&](const std::string& what) {
        if (what == "tick") scheduler()->unscheduleAllSelectorsForTarget(a);
    };
    tick(0.1f);
    tick(0.1f);
    // In the second tick A.update and A.tick run, A.tock is skipped because its record is gone,
    // and B.tick still runs; the third tick has only B.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.update", "A.tick", "B.tick", "B.tick"}));
    EXPECT_EQ(a->retainCount(), 1u);
}

// Emptied during its own turn and filled again in the same call: the record stays, with the
// new timer, and the target keeps exactly the scheduler's one reference.
TEST_F(ZTSchedulerTest, RecordEmptiedAndRefilledDuringItsTurnIsKept)
{
    auto a = make("A");
    // Counts the Ref's own reference so the checks below do not hard-code it.
    const uint32_t holders = a->retainCount();
    scheduler()->scheduleSelector(tickSel, a, 0, false);
    a->onCall = [&](const std::string& what) {
        if (what != "tick") return;
        scheduler()->unscheduleAllSelectorsForTarget(a);
        scheduler()->scheduleSelector(tockSel, a, 0, false);
    };
    tick(0.1f);
    // The record emptied during its turn kept the new tock timer.
    EXPECT_EQ(scheduler()->timerCount(a), 1u);
    tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.tick", "A.tock"}));
    EXPECT_EQ(a->retainCount(), holders + 1);
    scheduler()->unscheduleAllSelectorsForTarget(a);
    // Unscheduling everything drops the record and its reference.
    EXPECT_EQ(a->retainCount(), holders);
}

TEST_F(ZTSchedulerTest, TimerCreationDescriptionAndUnsupportedCalls)
{
    auto t = make("T");
    ZTTimer* timer = ZTTimer::timerWithTarget(t, tickSel, 2.0f);
    // The third argument becomes the timer's interval.
    EXPECT_FLOAT_EQ(timer->interval(), 2.0f);
    const std::string text = timer->description();
    EXPECT_EQ(text.rfind("<ZTTimer = ", 0), 0u);
    // The description names the target's class and the selector.
    EXPECT_NE(text.find("| target:(anonymous namespace)::Target selector:(tick)>"), std::string::npos) << text;
    Ref<ZTTimer> plain(new ZTTimer, kZTAdopt);
    try {
        (void)plain->init();
        ADD_FAILURE();
    } catch (const ZTException& e) {
        EXPECT_EQ(e.name(), "TimerInvalid");
        EXPECT_EQ(e.reason(), "Invalid init for Timer. Use initWithTarget:sel:");
    }
    // unscheduleAllTimers aborts rather than clearing anything.
    EXPECT_DEATH(scheduler()->unscheduleAllTimers(), "Not implemented. Use unscheduleAllSelectors");
}

}  // namespace
