// The four frame drivers: each decides when the director draws a frame, on the main run loop.
#pragma once

#include <atomic>
#include <thread>

#include "ZTDirector.h"
#include "platform/RunLoop.h"

// A repeating run-loop timer with the animation interval as its period.
class ZTTimerDirector : public ZTDirector {
public:
    ~ZTTimerDirector() override;
    void startAnimation() override;
    void stopAnimation() override;
    void setAnimationInterval(double interval) override;
    bool isAnimating() const { return animationTimer_ != 0; }

private:
    platform::RunLoop::TimerId animationTimer_ = 0;
};

// A display-synchronised callback every `frameInterval` refreshes of a 60 Hz display.
class ZTDisplayLinkDirector : public ZTDirector {
public:
    ~ZTDisplayLinkDirector() override;
    void startAnimation() override;
    void stopAnimation() override;
    void setAnimationInterval(double interval) override;
    // Refreshes per frame: max(1, floor(interval × 60)).
    int frameInterval() const;
    bool isAnimating() const { return displayLink_ != 0; }

private:
    void preMainLoop();
    platform::RunLoop::TimerId displayLink_ = 0;
};

// Draws as fast as the run loop allows, on the main thread.
class ZTFastDirector : public ZTDirector {
public:
    ~ZTFastDirector() override;
    bool init() override;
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
