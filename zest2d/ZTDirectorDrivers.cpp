#include "ZTDirectorDrivers.h"

#include <cmath>

#include "ZTAutoreleasePool.h"
#include "ZTMacros.h"
#include "platform/Clock.h"

using platform::RunLoop;

namespace {
constexpr int64_t kPausedSleepMicroseconds = 250000;
}

// ---- run-loop timer (timer and display link) ----

ZTRunLoopTimerDirector::~ZTRunLoopTimerDirector() { ZTRunLoopTimerDirector::stopAnimation(); }

void ZTRunLoopTimerDirector::startTimer(double period, std::function<void()> tick)
{
    resetLastUpdate();
    timer_ = RunLoop::main().addTimer(period, true, std::move(tick));
}

void ZTRunLoopTimerDirector::stopAnimation()
{
    if (timer_) RunLoop::main().removeTimer(timer_);
    timer_ = 0;
}

void ZTRunLoopTimerDirector::setAnimationInterval(double interval)
{
    animationInterval_ = interval;
    if (timer_) {
        stopAnimation();
        startAnimation();
    }
}

// ---- timer ----

void ZTTimerDirector::startAnimation()
{
    ZTAssert(!isAnimating(), "animationTimer must be nil. Calling startAnimation twice?");
    startTimer(animationInterval_, [this] { drawScene(); });
}

// ---- display link ----

int ZTDisplayLinkDirector::frameInterval() const
{
    // An interval below one refresh still means one refresh per frame, never zero.
    return std::max(1, static_cast<int>(std::floor(animationInterval_ * 60.0)));
}

void ZTDisplayLinkDirector::startAnimation()
{
    // At most one link: a second start replaces the first instead of doubling the rate.
    stopAnimation();
    startTimer(frameInterval() / 60.0, [this] { preMainLoop(); });
}

void ZTDisplayLinkDirector::preMainLoop() { drawScene(); }

// ---- fast ----

ZTFastDirector::~ZTFastDirector() { isRunning_ = false; }

bool ZTFastDirector::init()
{
    isRunning_ = false;
    return ZTDirector::init();
}

void ZTFastDirector::startAnimation()
{
    // Each pass of the loop owns its own pool, so a restart has no pool to release twice.
    resetLastUpdate();
    isRunning_ = true;
    if (loopScheduled_) return;  // the loop already runs or is about to: one loop only
    loopScheduled_ = true;
    Ref<ZTFastDirector> self(this, kZTRetain);
    RunLoop::main().performOnMain([self] { self->preMainLoop(); }, false);
}

void ZTFastDirector::preMainLoop()
{
    RunLoop& loop = RunLoop::main();
    while (isRunning_ && loop.isRunning()) {
        ZTAutoreleasePool pool;
        while (loop.runOnce(0)) {
        }
        if (isPaused_) platform::clock().sleepMicroseconds(kPausedSleepMicroseconds);
        drawScene();
        while (loop.runOnce(0)) {
        }
    }
    loopScheduled_ = false;
}

void ZTFastDirector::stopAnimation() { isRunning_ = false; }

void ZTFastDirector::setAnimationInterval(double) { ZTLOG("FastDirectory doesn't support setAnimationInterval, yet"); }

// ---- threaded fast ----

ZTThreadedFastDirector::~ZTThreadedFastDirector() { joinWorker(); }

void ZTThreadedFastDirector::startAnimation()
{
    resetLastUpdate();
    isRunning_ = true;
    // One worker for the director's life; a restart only lets it draw again.
    if (!worker_.joinable()) worker_ = std::thread([this] { preMainLoop(); });
}

void ZTThreadedFastDirector::preMainLoop()
{
    while (!cancelled_) {
        if (isRunning_) {
            RunLoop::main().performOnMain(
                [this] {
                    if (!cancelled_ && isRunning_) drawScene();
                },
                true);
        } else {
            // Stopped: wait instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (isPaused_) std::this_thread::sleep_for(std::chrono::microseconds(kPausedSleepMicroseconds));
    }
    workerDone_ = true;
}

void ZTThreadedFastDirector::stopAnimation() { isRunning_ = false; }

void ZTThreadedFastDirector::setAnimationInterval(double) { ZTLOG("FastDirector doesn't support setAnimationInterval, yet"); }

void ZTThreadedFastDirector::joinWorker()
{
    if (!worker_.joinable()) return;
    cancelled_ = true;
    // The worker may be waiting for the main thread to run its frame: serve it until it ends.
    while (!workerDone_) {
        if (!RunLoop::main().runPosted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker_.join();
}
