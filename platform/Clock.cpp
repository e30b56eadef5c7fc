/*
 * RealClock reads CLOCK_REALTIME for wall time and CLOCK_MONOTONIC for steady time; clock()
 * answers the installed clock, and setClock(nullptr) restores the real one.
 */
#include "Clock.h"

#include <ctime>

namespace platform {

TimeValue RealClock::now()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return {ts.tv_sec, ts.tv_nsec / 1000};
}

int64_t RealClock::steadyMicroseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void RealClock::sleepMicroseconds(int64_t us)
{
    if (us <= 0) return;
    timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>((us % 1000000) * 1000)};
    // An interrupted nanosleep writes the time still left into ts, so each retry sleeps only the
    // remainder.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

namespace {
RealClock realClock;
Clock* current = &realClock;
}  // namespace

Clock& clock() { return *current; }
void setClock(Clock* clock) { current = clock ? clock : &realClock; }

}  // namespace platform
