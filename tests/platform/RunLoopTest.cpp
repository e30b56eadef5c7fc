/*
 * Tests the main run loop's timers, cross-thread posting and stop against a manual clock installed
 * in SetUp, and then the version comparison and the two clocks. The fixture resets the shared main
 * loop before and after each test, so no timer or stop request carries over into the next test.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/SystemInfo.h"

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setClock(&clock);
        loop.reset();
    }
    void TearDown() override
    {
        loop.reset();
        platform::setClock(nullptr);
    }
    platform::ManualClock clock;
    platform::RunLoop& loop = platform::RunLoop::main();
};

TEST_F(RunLoopTest, RepeatingTimerFiresEveryPeriodOnTheClock)
{
    std::vector<double> firedAt;
    const double start = clock.now().toSeconds();
    // A period of 0.5 s measured from start gives expected firing times of 0.5, 1.0 and 1.5.
    auto id = loop.addTimer(0.5, true, [&] { firedAt.push_back(clock.now().toSeconds() - start); });
    // Each pass sleeps (on the manual clock) until the next timer is due.
    for (int i = 0; i < 7; ++i) loop.runOnce(10);
    ASSERT_GE(firedAt.size(), 3u);
    EXPECT_NEAR(firedAt[0], 0.5, 1e-6);
    EXPECT_NEAR(firedAt[1], 1.0, 1e-6);
    EXPECT_NEAR(firedAt[2], 1.5, 1e-6);
    loop.removeTimer(id);
    const size_t count = firedAt.size();
    loop.runOnce(10);
    loop.runOnce(10);
    EXPECT_EQ(firedAt.size(), count);
}

TEST_F(RunLoopTest, OneShotTimerAndTimersRemovedFromTheirOwnCallback)
{
    int once = 0, self = 0;
    loop.addTimer(0.1, false, [&] { ++once; });
    // id is captured by reference, so the callback removes its own timer by the id that addTimer
    // returns.
    platform::RunLoop::TimerId id = 0;
    id = loop.addTimer(0.1, true, [&] {
        ++self;
        loop.removeTimer(id);
    });
    // Over five passes, the one-shot timer and the self-removing timer would each fire again if
    // either were still scheduled.
    for (int i = 0; i < 5; ++i) loop.runOnce(1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(self, 1);
    EXPECT_FALSE(loop.hasTimer(id));
}

TEST_F(RunLoopTest, PostedCallsFromAnotherThreadRunOnTheLoopAndCanBeWaitedFor)
{
    platform::setClock(nullptr);  // real time: another thread waits on it
    std::thread::id ranOn;
    bool workerIsMain = true, postedIsMain = false;
    bool done = false;
    std::thread worker([&] {
        workerIsMain = platform::RunLoop::isMainThread();
        // Passing true makes the worker wait until the loop has run the call, so done is set only
        // after ranOn and postedIsMain are written.
        loop.performOnMain(
            [&] {
                ranOn = std::this_thread::get_id();
                postedIsMain = platform::RunLoop::isMainThread();
            },
            true);
        done = true;
    });
    while (!done) loop.runOnce(0.001);
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(postedIsMain);
}

TEST_F(RunLoopTest, AsynchronousCallFromTheLoopThreadWaitsForTheNextPass)
{
    int runs = 0;
    // Posted with false from the loop thread itself, the call is queued, not run inline, so runs
    // stays 0 until the next pass.
    loop.performOnMain([&] { ++runs; }, false);
    EXPECT_EQ(runs, 0);
    loop.runOnce(0);
    EXPECT_EQ(runs, 1);
}

TEST_F(RunLoopTest, StopBeforeRunEndsThatRunAtOnceAndOnlyThatOne)
{
    int fired = 0;
    loop.addTimer(1.0, true, [&] {
        ++fired;
        loop.stop();
    });
    // As when start-up fails before the loop runs: a lost stop would run on until the timer.
    loop.stop();
    // The stop made before run ends this run at once, before the one-second timer fires; the
    // second run lasts until the timer fires and stops it.
    loop.run();
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(loop.isRunning());
    loop.run();
    EXPECT_EQ(fired, 1);
}

TEST(SystemInfo, VersionsCompareNumerically)
{
    EXPECT_EQ(platform::compareVersions("3.1", "3.1"), 0);
    EXPECT_LT(platform::compareVersions("3.0", "3.1"), 0);
    // As numbers, 10 beats 9, and a trailing .0 compares equal.
    EXPECT_GT(platform::compareVersions("3.10", "3.9"), 0);
    EXPECT_EQ(platform::compareVersions("3.1.0", "3.1"), 0);
    EXPECT_TRUE(platform::systemVersionAtLeast("3.1"));
}

TEST(Clock, ManualClockMovesOnlyWhenToldAndBySleeping)
{
    platform::ManualClock clock({10, 999999});
    // The clock starts at 10 s and 999999 µs; adding 2 µs carries into the seconds, giving 11 s
    // and 1 µs.
    clock.advanceMicroseconds(2);
    EXPECT_EQ(clock.now().seconds, 11);
    EXPECT_EQ(clock.now().microseconds, 1);
    clock.sleepMicroseconds(250000);
    EXPECT_NEAR(clock.now().toSeconds(), 11.250001, 1e-9);
    platform::RealClock real;
    EXPECT_GT(real.now().seconds, 1700000000);
}

}  // namespace
