// The ad server's configuration reply: three ad indices and the refresh interval, as plain
// ASCII like "1,0,2,45". Only its first 63 bytes are read.
#pragma once

#include <cstddef>
#include <cstdint>

struct AdConfigReply {
    static constexpr int kDefaultInterval = 30;
    static constexpr int kMinInterval = 10;
    static constexpr int kMaxInterval = 3600;

    int order[3] = {2, 2, 2};
    int refreshRate = kDefaultInterval;  // seconds

    // A reply of six characters or fewer keeps the defaults. The interval is clamped, so a
    // reply of 0 or a negative number cannot make the banner reload back to back.
    static AdConfigReply parse(const uint8_t* data, size_t size);
};
