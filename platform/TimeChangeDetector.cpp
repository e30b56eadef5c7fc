/*
 * Compares wall minus steady time between checks: setting the clock 5 s forward grows the offset
 * by 5,000,000 µs, above the threshold.
 */
#include "TimeChangeDetector.h"

namespace platform {

bool TimeChangeDetector::check(Clock& clock)
{
    const int64_t offset = clock.now().toMicroseconds() - clock.steadyMicroseconds();
    const int64_t moved = offset - offset_;
    const bool jumped = started_ && (moved > kThresholdMicroseconds || moved < -kThresholdMicroseconds);
    started_ = true;
    offset_ = offset;
    return jumped;
}

}  // namespace platform
