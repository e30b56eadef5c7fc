/*
 * Checks that Application::run returns the status of the first terminate call and calls
 * applicationWillTerminate once. ScriptedDelegate runs each case's launch step from
 * applicationDidFinishLaunching after arming a 5 s main-loop timer that sets overran and
 * terminates with 99, so a lost terminate ends the run and fails the check rather than hanging.
 * TearDown resets the main run loop and removes its event pump.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Application.h"
#include "platform/RunLoop.h"

namespace {

struct ScriptedDelegate : platform::ApplicationDelegate {
    void applicationDidFinishLaunching() override
    {
        // A terminate that got lost would leave the loop running until this.
        platform::RunLoop::main().addTimer(5.0, false, [this] {
            overran = true;
            platform::Application::shared().terminate(99);
        });
        launch();
    }
    void applicationWillTerminate() override { ++willTerminate; }

    std::function<void()> launch;
    bool overran = false;
    int willTerminate = 0;
};

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::RunLoop::main().reset();
        platform::RunLoop::main().setEventPump(nullptr, nullptr);
    }
};

TEST_F(ApplicationTest, RunReturnsTheStatusTheApplicationTerminatedWith)
{
    platform::Application& app = platform::Application::shared();
    // The second case shows a later plain terminate keeping the first status, 3; the third
    // terminates from a task the loop runs, giving 0.
    const struct {
        const char* situation;
        std::function<void()> launch;
        int status;
    } cases[] = {
        {"launch failed", [&] { app.terminate(3); }, 3},
        {"quit after a failed launch", [&] { app.terminate(3); app.terminate(); }, 3},
        {"quit from the loop", [&] { platform::RunLoop::main().performOnMain([&] { app.terminate(); }, false); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        // The application and main loop are shared, so the loop is reset before each case.
        platform::RunLoop::main().reset();
        ScriptedDelegate delegate;
        delegate.launch = c.launch;
        EXPECT_EQ(app.run(delegate), c.status);
        EXPECT_FALSE(delegate.overran);
        EXPECT_EQ(delegate.willTerminate, 1);
    }
}

}  // namespace
