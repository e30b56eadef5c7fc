/*
 * Tests the application services. A detector tells jumps of the wall clock apart from time
 * passing, and the shared application passes low-memory and time-change events to its delegate
 * while it runs. Turning the idle timer off turns the screen saver off. The event tests launch the
 * shared application, queue one step on its main run loop and then end the run.
 */
#include <gtest/gtest.h>


#include <string>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/GLSurface.h"
#include "platform/RunLoop.h"
#include "platform/TimeChangeDetector.h"
#include "support/ScreenSaverProbe.h"
#include "support/ManualClockTest.h"

namespace {

TEST(TimeChangeDetector, AJumpOfTheWallClockShowsAgainstPassingTime)
{
    platform::ManualClock clock;
    platform::TimeChangeDetector detector;
    EXPECT_FALSE(detector.check(clock));  // first measure
    clock.advanceSeconds(30);             // time passing, however much, is no change
    EXPECT_FALSE(detector.check(clock));
    // Builds a time the given number of seconds from the clock's current reading, so at(3600) is
    // one hour past now.
    const auto at = [&](double seconds) {
        return platform::TimeValue::fromMicroseconds(clock.now().toMicroseconds() + static_cast<int64_t>(seconds * 1e6));
    };
    // Setting the clock half a second ahead moves it without advancing it, and that is still too
    // small to count as a jump.
    clock.set(at(0.5));  // within the threshold
    EXPECT_FALSE(detector.check(clock));
    clock.set(at(3600));
    EXPECT_TRUE(detector.check(clock));
    EXPECT_FALSE(detector.check(clock));  // reported once
    // Backward jumps count as well: two seconds back is past the threshold, where half a second
    // was not.
    clock.set(at(-2));
    EXPECT_TRUE(detector.check(clock));

    // On the real clock, a 2 ms sleep shows up only as time passing.
    platform::RealClock real;
    platform::TimeChangeDetector onReal;
    onReal.check(real);
    real.sleepMicroseconds(2000);
    EXPECT_FALSE(onReal.check(real));
}

// Appends each callback's word to events in the order the callbacks arrive, so a whole run can be
// compared as one string.
struct LifecycleRecorder : platform::ApplicationDelegate {
    void applicationDidFinishLaunching() override
    {
        events += "launch ";
        if (onLaunch) onLaunch();
    }
    void applicationDidReceiveMemoryWarning() override { events += "memory "; }
    void applicationSignificantTimeChange() override { events += "time "; }
    void applicationWillTerminate() override { events += "terminate"; }
    std::function<void()> onLaunch;
    std::string events;
};

class ApplicationEvents : public ManualClockTest {
protected:
    // Runs the application for one pass after launching, doing `step` in it first.
    std::string runOnePass(std::function<void()> step)
    {
        LifecycleRecorder delegate;
        delegate.onLaunch = [&] {
            // Queues the step on the main run loop instead of calling it in the launch callback,
            // so it runs in the first pass after launching. terminate then lets run return.
            platform::RunLoop::main().performOnMain(
                [&] {
                    step();
                    platform::Application::shared().terminate();
                },
                false);
        };
        platform::Application::shared().run(delegate);
        return delegate.events;
    }
};

TEST_F(ApplicationEvents, LowMemoryAndAWallClockJumpReachTheDelegate)
{
    EXPECT_EQ(runOnePass([] { platform::inject::lowMemory(); }), "launch memory terminate");
    // Jumping two hours ahead gives "time", while advancing 120 seconds on the next line is time
    // passing and gives nothing.
    EXPECT_EQ(runOnePass([&] { clock.set({clock.now().seconds + 7200, 0}); }), "launch time terminate");
    EXPECT_EQ(runOnePass([&] { clock.advanceSeconds(120); }), "launch terminate");
}

TEST(IdleTimer, DisablingItKeepsTheScreenSaverOff)
{
    auto surface = platform::GLSurface::open("idle", 64, 64);
    ASSERT_TRUE(surface);
    auto& app = platform::Application::shared();
    app.setIdleTimerDisabled(true);
    EXPECT_TRUE(app.idleTimerDisabled());
    EXPECT_FALSE(testsupport::screenSaverState().enabled);
    EXPECT_EQ(testsupport::screenSaverState().allowHint, "0");
    app.setIdleTimerDisabled(false);
    EXPECT_FALSE(app.idleTimerDisabled());
    EXPECT_TRUE(testsupport::screenSaverState().enabled);
    EXPECT_EQ(testsupport::screenSaverState().allowHint, "1");
}

}  // namespace
