// Notices a jump of the wall clock (the system time set, the machine waking from sleep): the
// desktop's stand-in for the handheld's significant-time-change event. Checked once per pass
// of the main run loop.
#pragma once

#include <cstdint>

#include "Clock.h"

namespace platform {

class TimeChangeDetector {
public:
    // Smaller differences are a loop's ordinary jitter.
    static constexpr int64_t kThresholdMicroseconds = 1000000;

    // Whether the wall clock moved more than the threshold against the clock's steady time
    // since the last check. The first check only takes the clock's measure.
    bool check(Clock& clock);

private:
    bool started_ = false;
    int64_t offset_ = 0;  // wall minus steady time at the last check
};

}  // namespace platform
