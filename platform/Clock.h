// The wall clock every frame measurement reads: the real one, or a manual one that tests
// and replays advance by hand.
#pragma once

#include <cstdint>

namespace platform {

// Microsecond wall-clock time, like gettimeofday.
struct TimeValue {
    int64_t seconds = 0;
    int64_t microseconds = 0;

    double toSeconds() const { return double(seconds) + double(microseconds) / 1e6; }
    static TimeValue fromMicroseconds(int64_t us) { return {us / 1000000, us % 1000000}; }
    int64_t toMicroseconds() const { return seconds * 1000000 + microseconds; }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeValue now() = 0;
    virtual void sleepMicroseconds(int64_t us) = 0;
    // A count of microseconds that only moves forward with passing time, whatever is done to
    // the wall clock: the wall clock's jumps show against it. A clock without one answers its
    // wall time, so it never shows a jump.
    virtual int64_t steadyMicroseconds() { return now().toMicroseconds(); }
};

// clock_gettime(CLOCK_REALTIME) and nanosleep.
class RealClock final : public Clock {
public:
    TimeValue now() override;
    void sleepMicroseconds(int64_t us) override;
    // CLOCK_MONOTONIC, which also stands still while the machine sleeps.
    int64_t steadyMicroseconds() override;
};

// Time moves only when told; sleeping advances it, so paced loops run instantly. Advancing
// moves the wall and the steady time alike; `set` moves the wall clock alone, as a change of
// the system time does.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimeValue start = {1000, 0}) : now_(start) {}
    TimeValue now() override { return now_; }
    void sleepMicroseconds(int64_t us) override { advanceMicroseconds(us); }
    int64_t steadyMicroseconds() override { return steady_; }
    void advanceMicroseconds(int64_t us)
    {
        now_ = TimeValue::fromMicroseconds(now_.toMicroseconds() + us);
        steady_ += us;
    }
    void advanceSeconds(double s) { advanceMicroseconds(static_cast<int64_t>(s * 1e6 + (s >= 0 ? 0.5 : -0.5))); }
    void set(TimeValue t) { now_ = t; }

private:
    TimeValue now_;
    int64_t steady_ = 0;
};

// The clock in use: the real one unless a test installed another (not owned).
Clock& clock();
void setClock(Clock* clock);

}  // namespace platform
