// The application's life on the desktop: SDL events drive the main run loop, the window's
// focus stands for becoming and resigning active, and quitting (window close, SIGTERM)
// ends the loop after the delegate's will-terminate.
#pragma once

#include <functional>

#include "EventPump.h"
#include "TimeChangeDetector.h"

namespace platform {

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void applicationDidFinishLaunching() = 0;
    virtual void applicationWillResignActive() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationDidReceiveMemoryWarning() {}
    virtual void applicationSignificantTimeChange() {}
    virtual void applicationWillTerminate() {}
};

class Application final : private EventListener {
public:
    static Application& shared();

    // The application's name, as its windows and messages show it (the build's project name).
    static const char* name();

    // Launches the delegate and runs the main loop until the application terminates; returns
    // the exit status given to terminate(). A terminate during launching ends it before the
    // loop runs.
    int run(ApplicationDelegate& delegate);
    // Ends the main loop after the current pass (as closing the window does, with status 0);
    // a non-zero status tells that the application failed (a launch that could not finish).
    void terminate(int exitStatus = 0);

    // Where touches of the windows go (the GL view). While a platform overlay (an alert, the
    // dashboard) is open, the touches that begin then go to it instead.
    void setTouchHandler(std::function<void(const TouchSample&)> handler) { touchHandler_ = std::move(handler); }

    // Installs the SDL event pump on the main run loop; run() does it, and the headless
    // harness calls it to deliver injected events.
    void installEventPump();
    // Handles the events waiting now, and tells the delegate of a jump of the wall clock.
    void pumpEvents();

    // The idle timer stands for the screen saver: disabled, the screen saver stays off while
    // the game runs. It is enabled (screen saver allowed) from launch until the game says
    // otherwise.
    void setIdleTimerDisabled(bool disabled);
    bool idleTimerDisabled() const { return idleTimerDisabled_; }

private:
    void touch(const TouchSample& sample) override;
    void quitRequested() override;
    void willResignActive() override;
    void didBecomeActive() override;
    void keyPressed(uint32_t windowId, Key key) override;
    void memoryWarning() override;

    ApplicationDelegate* delegate_ = nullptr;
    EventPump pump_;
    std::function<void(const TouchSample&)> touchHandler_;
    uint32_t wakeEvent_ = 0;
    int exitStatus_ = 0;
    TimeChangeDetector timeChange_;
    bool idleTimerDisabled_ = false;
};

}  // namespace platform
