// The main thread's run loop: posted calls, repeating and one-shot timers, and the platform
// event pump, all paced by the platform clock so a manual clock runs it deterministically.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

class RunLoop {
public:
    using Callback = std::function<void()>;
    using TimerId = uint64_t;

    // The main thread's loop.
    static RunLoop& main();
    // Whether the caller runs on the main thread (the one that started the process).
    static bool isMainThread();

    // A timer first fires `interval` seconds from now; a repeating one then every `interval`.
    TimerId addTimer(double interval, bool repeats, Callback callback);
    void removeTimer(TimerId id);
    bool hasTimer(TimerId id) const;

    // Runs `callback` on the loop's thread. With `wait` it blocks until the call has run (on
    // the loop's own thread it runs at once); without, the call waits for the next pass.
    void performOnMain(Callback callback, bool wait);
    // Runs `callback` on the main loop's next pass, from any thread.
    static void postToMain(Callback callback) { main().performOnMain(std::move(callback), false); }
    // Runs the calls posted so far; returns whether there were any.
    bool runPosted();

    // Waits for platform events for at most `seconds` and dispatches them. The default waits
    // on the clock only. `wake` interrupts such a wait from another thread.
    void setEventPump(std::function<void(double seconds)> pump, Callback wake);

    // Called at the end of every pass (the engine drains its autorelease pool there).
    void setPassObserver(Callback observer) { passObserver_ = std::move(observer); }

    // One pass: posted calls, then due timers, then events waited for until the next timer
    // (at most `maxWait` seconds). Returns whether anything ran.
    bool runOnce(double maxWait);
    // Passes until stop(). Returns at once when stop() came before it (a start-up that failed
    // before the loop ran); that stop is then used up.
    void run();
    void stop();
    bool isRunning() const { return running_; }

    // Drops every timer and posted call, and a stop waiting for the next run (tests start from
    // a clean loop).
    void reset();

private:
    struct Timer {
        TimerId id;
        double interval;
        double due;
        bool repeats;
        Callback callback;
    };

    bool runDueTimers();
    double now() const;

    std::vector<Timer> timers_;
    TimerId nextId_ = 1;
    std::function<void(double)> pump_;
    Callback wake_;
    Callback passObserver_;
    bool running_ = false;
    bool stopRequested_ = false;
    int timerWalkDepth_ = 0;

    std::mutex postedLock_;
    std::condition_variable postedDone_;
    std::vector<Callback> posted_;
    uint64_t postedCount_ = 0;
    uint64_t doneCount_ = 0;
};

}  // namespace platform
