/*
 * Reads a server reply as fixed-position text: ad digits at offsets 0, 2 and 4, then a number from
 * offset 6.
 */
#include "AdConfigReply.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

AdConfigReply AdConfigReply::parse(const uint8_t* data, size_t size)
{
    AdConfigReply reply;
    char text[64] = {};
    if (data) std::memcpy(text, data, std::min<size_t>(size, sizeof text - 1));
    if (std::strlen(text) <= 6) return reply;
    // "1,0,2,45" gives the order 1, 0, 2 and an interval of 45.
    for (int i = 0; i < 3; ++i) reply.order[i] = text[2 * i] - '0';
    const long seconds = std::strtol(text + 6, nullptr, 10);
    reply.refreshRate = static_cast<int>(std::clamp<long>(seconds, kMinInterval, kMaxInterval));
    return reply;
}
