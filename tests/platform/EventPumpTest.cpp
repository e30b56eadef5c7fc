/*
 * Drives EventPump through an offscreen SDL window: inject functions queue window-system events,
 * pump passes them to a Recorder listener and returns how many it handed on, and the tests check
 * the touches, lifecycle calls, quits and keys that arrive. Each test installs a ManualClock at 50
 * s plus 250000 µs, so every timestamp is 50.25, opens an 800×600 surface, and drains what the
 * window queued at creation before clearing the recorder. TearDown removes the clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/GLSurface.h"

namespace {

using platform::TouchPhase;
using platform::TouchSample;

struct Recorder : platform::EventListener {
    void touch(const TouchSample& s) override { touches.push_back(s); }
    void quitRequested() override { ++quits; }
    void willResignActive() override { lifecycle.push_back('R'); }
    void didBecomeActive() override { lifecycle.push_back('A'); }
    void keyPressed(uint32_t windowId, platform::Key key) override { keys.push_back({windowId, key}); }
    std::vector<TouchSample> touches;
    std::string lifecycle;
    std::vector<std::pair<uint32_t, platform::Key>> keys;
    int quits = 0;
};

class EventPumpTest : public ::testing::Test {
protected:
    // An overwrite flag of 0 keeps a video driver already chosen in the environment; otherwise
    // offscreen lets the window open without a display.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
    void SetUp() override
    {
        platform::setClock(&clock);
        surface = platform::GLSurface::open("test", 800, 600);
        ASSERT_TRUE(surface);
        win = surface->windowId();
        pump.pump(recorder);  // whatever the window system queued at creation
        recorder = {};
    }
    void TearDown() override { platform::setClock(nullptr); }

    platform::ManualClock clock{{50, 250000}};
    std::unique_ptr<platform::GLSurface> surface;
    uint32_t win = 0;
    platform::EventPump pump;
    Recorder recorder;
};

// Mouse events become touch kMouseTouchId with Began, Moved and Ended, in window points as given;
// the tap count of 3 from the press is expected on all three, even the motion and the release,
// which pass none.
TEST_F(EventPumpTest, MouseIsTouchZeroWithWindowPointsAndClockTimestamps)
{
    platform::inject::mouseButton(win, 10, 20, true, 3);
    platform::inject::mouseMotion(win, 11, 21);
    platform::inject::mouseButton(win, 12, 22, false);
    EXPECT_EQ(pump.pump(recorder), 3);
    ASSERT_EQ(recorder.touches.size(), 3u);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    for (size_t i = 0; i < 3; ++i) {
        const TouchSample& s = recorder.touches[i];
        EXPECT_EQ(s.id, platform::kMouseTouchId);
        EXPECT_EQ(s.phase, phases[i]);
        EXPECT_EQ(s.x, 10.0f + i);
        EXPECT_EQ(s.y, 20.0f + i);
        EXPECT_EQ(s.tapCount, 3);
        EXPECT_DOUBLE_EQ(s.timestamp, 50.25);
        EXPECT_EQ(s.windowId, win);
    }
}

// A touch id is handed out per finger down, not per finger number: finger 1 down again after
// lifting gets id 3. A move for a finger that is up is dropped. Positions are scaled by the window
// size: 0.25 × 800 = 200 and 0.75 × 600 = 450.
TEST_F(EventPumpTest, EachFingerDownIsANewTouchIdentity)
{
    platform::inject::finger(win, TouchPhase::Began, 4, 1, 0.5f, 0.5f);
    platform::inject::finger(win, TouchPhase::Began, 4, 2, 0.25f, 0.75f);
    platform::inject::finger(win, TouchPhase::Ended, 4, 1, 0.5f, 0.5f);
    platform::inject::finger(win, TouchPhase::Moved, 4, 1, 0.5f, 0.5f);  // finger 1 is up: ignored
    platform::inject::finger(win, TouchPhase::Began, 4, 1, 0.1f, 0.1f);  // the same finger again
    pump.pump(recorder);
    ASSERT_EQ(recorder.touches.size(), 4u);
    EXPECT_EQ(recorder.touches[0].id, 1u);
    EXPECT_EQ(recorder.touches[1].id, 2u);
    EXPECT_EQ(recorder.touches[2].id, 1u);
    EXPECT_EQ(recorder.touches[2].phase, TouchPhase::Ended);
    EXPECT_EQ(recorder.touches[3].id, 3u);
    EXPECT_EQ(recorder.touches[1].x, 200.0f);
    EXPECT_EQ(recorder.touches[1].y, 450.0f);
}

// The first focus loss cancels the mouse and finger touches once each; the repeated loss, the
// finger's later end and the repeated gain add nothing, so there are four touches, one R and one
// A, and the quit arrives once.
TEST_F(EventPumpTest, FocusLossCancelsEveryTouchOnceAndReportsTheLifecycle)
{
    platform::inject::mouseButton(win, 1, 2, true);
    platform::inject::finger(win, TouchPhase::Began, 4, 9, 0.5f, 0.5f);
    platform::inject::focus(win, false);
    platform::inject::focus(win, false);
    platform::inject::finger(win, TouchPhase::Ended, 4, 9, 0.5f, 0.5f);
    platform::inject::focus(win, true);
    platform::inject::focus(win, true);
    platform::inject::quit();
    pump.pump(recorder);
    ASSERT_EQ(recorder.touches.size(), 4u);
    EXPECT_EQ(recorder.touches[2].phase, TouchPhase::Cancelled);
    EXPECT_EQ(recorder.touches[2].id, platform::kMouseTouchId);
    EXPECT_EQ(recorder.touches[3].phase, TouchPhase::Cancelled);
    EXPECT_EQ(recorder.touches[3].id, 1u);
    EXPECT_EQ(recorder.lifecycle, "RA");
    EXPECT_EQ(recorder.quits, 1);
}

// The six named keys and Key::Other are passed on with the window id; the Escape injected as a
// held repeat is dropped, leaving seven.
TEST_F(EventPumpTest, KeysArePassedOnWithTheirWindowAndHeldRepeatsAreNot)
{
    using platform::Key;
    const Key keys[] = {Key::Escape, Key::Return, Key::Tab, Key::Left, Key::Right, Key::Space};
    for (Key k : keys) platform::inject::key(win, k);
    platform::inject::key(win, Key::Escape, true);
    platform::inject::key(win, Key::Other);
    pump.pump(recorder);
    ASSERT_EQ(recorder.keys.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(recorder.keys[i].first, win);
        EXPECT_EQ(recorder.keys[i].second, keys[i]);
    }
    EXPECT_EQ(recorder.keys[6].second, Key::Other);
}

}  // namespace
