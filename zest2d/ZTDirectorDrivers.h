// The four frame drivers: each decides when the director draws a frame, on the main run loop.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "ZTDirector.h"
#include "platform/RunLoop.h"

// What the timer and display-link drivers share: one repeating run-loop timer that draws,
// removed on stop and restarted with the new period when the interval changes while it runs.
class ZTRunLoopTimerDirector : public ZTDirector {
public:
    ~ZTRunLoopTimerDirector() override;
    void stopAnimation() override;
    void setAnimationInterval(double interval) override;
    bool isAnimating() const { return timer_ != 0; }

protected:
    // Counts the first frame's time from now and calls `tick` every `period` seconds.
    void startTimer(double period, std::function<void()> tick);

private:
    platform::RunLoop::TimerId timer_ = 0;  // the animation timer or the display link
};

// A repeating run-loop timer with the animation interval as its period.
class ZTTimerDirector : public ZTRunLoopTimerDirector {
public:
    void startAnimation() override;
};

// A display-synchronised callback every `frameInterval` refreshes of a 60 Hz display.
class ZTDisplayLinkDirector : public ZTRunLoopTimerDirector {
public:
    void startAnimation() override;
    // Refreshes per frame: max(1, floor(interval × 60)).
    int frameInterval() const;

private:
    void preMainLoop();
};

// Draws as fast as the run loop allows, on the main thread.
class ZTFastDirector : public ZTDirector {
public:
    ~ZTFastDirector() override;
    [[nodiscard]] bool init() override;
    void startAnimation() override;
    void stopAnimation() override;
    void setAnimationInterval(double interval) override;
    bool isAnimating() const { return isRunning_; }

private:
    void preMainLoop();
    bool isRunning_ = false;
    bool loopScheduled_ = false;
};

// A worker thread paces the frames; the main thread draws them while the worker waits.
class ZTThreadedFastDirector : public ZTDirector {
public:
    ~ZTThreadedFastDirector() override;
    void startAnimation() override;
    void stopAnimation() override;
    void setAnimationInterval(double interval) override;
    bool isAnimating() const { return isRunning_; }

private:
    void preMainLoop();
    void joinWorker();
    std::atomic<bool> isRunning_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> workerDone_{false};
    std::thread worker_;
};
