#include "RunLoop.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "Clock.h"

namespace platform {

namespace {
std::thread::id mainThread = std::this_thread::get_id();
}

RunLoop& RunLoop::main()
{
    // Never destroyed: a worker may still finish a decode while the process ends, and posting
    // its result must stay safe until the process is gone (nothing runs it then).
    static RunLoop* const loop = new RunLoop;
    return *loop;
}

bool RunLoop::isMainThread() { return std::this_thread::get_id() == mainThread; }

double RunLoop::now() const { return clock().now().toSeconds(); }

RunLoop::TimerId RunLoop::addTimer(double interval, bool repeats, Callback callback)
{
    const TimerId id = nextId_++;
    timers_.push_back({id, interval, now() + interval, repeats, std::move(callback)});
    return id;
}

void RunLoop::removeTimer(TimerId id)
{
    // Marked rather than erased: the timer list may be being walked right now.
    for (Timer& timer : timers_)
        if (timer.id == id) timer.callback = nullptr;
}

bool RunLoop::hasTimer(TimerId id) const
{
    return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id && t.callback; });
}

void RunLoop::performOnMain(Callback callback, bool wait)
{
    if (wait && isMainThread()) {
        callback();
        return;
    }
    std::unique_lock<std::mutex> guard(postedLock_);
    posted_.push_back(std::move(callback));
    const uint64_t ticket = ++postedCount_;
    if (wake_) wake_();
    if (wait) postedDone_.wait(guard, [&] { return doneCount_ >= ticket; });
}

void RunLoop::setEventPump(std::function<void(double)> pump, Callback wake)
{
    pump_ = std::move(pump);
    wake_ = std::move(wake);
}

bool RunLoop::runPosted()
{
    std::vector<Callback> batch;
    uint64_t taken;
    {
        std::lock_guard<std::mutex> guard(postedLock_);
        batch.swap(posted_);
        taken = postedCount_;
    }
    for (Callback& call : batch) call();
    {
        std::lock_guard<std::mutex> guard(postedLock_);
        doneCount_ = taken;
    }
    postedDone_.notify_all();
    return !batch.empty();
}

bool RunLoop::runDueTimers()
{
    bool ran = false;
    const double t = now();
    ++timerWalkDepth_;
    // Index walk: a callback may add timers (appended) or remove them (marked).
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (!timers_[i].callback || timers_[i].due > t) continue;
        Callback call = timers_[i].callback;
        if (timers_[i].repeats) {
            // Keep the cadence, but never try to catch up on missed periods.
            timers_[i].due = std::max(timers_[i].due + timers_[i].interval, t);
        } else {
            timers_[i].callback = nullptr;
        }
        call();
        ran = true;
    }
    // Only the outermost walk compacts: a nested one must not move entries under it.
    if (--timerWalkDepth_ > 0) return ran;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& timer) { return !timer.callback; }),
                  timers_.end());
    return ran;
}

bool RunLoop::runOnce(double maxWait)
{
    bool ran = runPosted();
    ran = runDueTimers() || ran;

    double wait = maxWait;
    const double t = now();
    for (const Timer& timer : timers_)
        if (timer.callback) wait = std::min(wait, std::max(0.0, timer.due - t));
    {
        std::lock_guard<std::mutex> guard(postedLock_);
        if (!posted_.empty()) wait = 0;
    }
    if (pump_) {
        pump_(wait);
    } else if (wait > 0) {
        // Rounded up: sleeping a fraction short of a timer would wake to nothing due.
        clock().sleepMicroseconds(static_cast<int64_t>(std::ceil(wait * 1e6)));
    }
    if (passObserver_) passObserver_();
    return ran;
}

void RunLoop::run()
{
    running_ = !stopRequested_;
    while (running_) runOnce(0.1);
    stopRequested_ = false;
}

void RunLoop::stop()
{
    stopRequested_ = true;
    running_ = false;
}

void RunLoop::reset()
{
    stopRequested_ = false;
    timers_.clear();
    std::lock_guard<std::mutex> guard(postedLock_);
    posted_.clear();
    doneCount_ = postedCount_;
    postedDone_.notify_all();
}

}  // namespace platform
