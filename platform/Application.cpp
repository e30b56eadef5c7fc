/*
 * Connects SDL to the main RunLoop and forwards platform events to the ApplicationDelegate. `run`
 * stores the delegate, applies the screen-saver setting, installs the pump, launches the delegate,
 * runs the loop until `terminate` stops it, then calls will-terminate. The pump's wait hook sleeps
 * in SDL until an event arrives or the timeout passes, and its wake hook pushes a registered event
 * to cut that sleep short.
 */
#include "Application.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "Clock.h"
#include "OverlayStack.h"
#include "RunLoop.h"

namespace platform {

Application& Application::shared()
{
    static Application application;
    return application;
}

const char* Application::name() { return ZT_APPLICATION_NAME; }

void Application::installEventPump()
{
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) std::fprintf(stderr, "SDL events: %s\n", SDL_GetError());
    // Registered only once, so calling this again reuses the same wake event type.
    if (!wakeEvent_) wakeEvent_ = SDL_RegisterEvents(1);
    RunLoop::main().setEventPump(
        [this](double seconds) {
            // Whole milliseconds, rounded down, so a frame timer is never overslept.
            const int ms = seconds > 0 ? static_cast<int>(seconds * 1000) : 0;
            // With a null event, SDL only waits; the event stays queued for pumpEvents. A wait of
            // 0.0169 s becomes 16 ms, and anything under 1 ms does not wait at all.
            if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
            pumpEvents();
        },
        [this] {
            SDL_Event wake{};
            wake.type = wakeEvent_;
            SDL_PushEvent(&wake);
        });
}

void Application::pumpEvents()
{
    pump_.pump(*this);
    if (timeChange_.check(clock()) && delegate_) delegate_->applicationSignificantTimeChange();
}

void Application::setIdleTimerDisabled(bool disabled)
{
    idleTimerDisabled_ = disabled;
    // The hint rules a video subsystem started later; a running one is told directly.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, disabled ? "0" : "1");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (disabled) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

int Application::run(ApplicationDelegate& delegate)
{
    delegate_ = &delegate;
    exitStatus_ = 0;
    // Reapplies the stored choice so that the hint and a running video subsystem agree with it
    // before launch.
    setIdleTimerDisabled(idleTimerDisabled_);
    installEventPump();
    timeChange_.check(clock());
    delegate.applicationDidFinishLaunching();
    RunLoop::main().run();
    delegate.applicationWillTerminate();
    delegate_ = nullptr;
    return exitStatus_;
}

void Application::terminate(int exitStatus)
{
    // A failure is not overwritten by a quit that follows it.
    if (exitStatus_ == 0) exitStatus_ = exitStatus;
    RunLoop::main().stop();
}

void Application::touch(const TouchSample& sample)
{
    // An open overlay gets first claim on each touch; the game's handler sees only the touches it
    // does not take.
    if (OverlayStack::shared().takeTouch(sample)) return;
    if (touchHandler_) touchHandler_(sample);
}

void Application::keyPressed(uint32_t windowId, Key key) { OverlayStack::shared().takeKey(windowId, key); }

void Application::quitRequested() { terminate(); }

void Application::willResignActive()
{
    // Events that arrive outside `run` find no delegate and are dropped.
    if (delegate_) delegate_->applicationWillResignActive();
}

void Application::didBecomeActive()
{
    if (delegate_) delegate_->applicationDidBecomeActive();
}

void Application::memoryWarning()
{
    if (delegate_) delegate_->applicationDidReceiveMemoryWarning();
}

}  // namespace platform
