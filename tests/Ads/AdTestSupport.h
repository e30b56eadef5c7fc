// Helpers of the banner's tests: waiting for the network while running the main run loop,
// and small pictures.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ImageCodec.h"
#include "platform/RunLoop.h"

namespace adtest {

// Runs the main run loop's posted calls and due timers until `done` or `seconds` of real time.
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 10)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        platform::RunLoop::main().runOnce(0);
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A PNG of one colour.
inline std::string solidPNG(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> rgba;
    for (uint32_t i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    auto image = platform::Image::makeRGBA(width, height, std::move(rgba), platform::ImageAlphaInfo::Last);
    const std::vector<uint8_t> png = platform::encodePNG(*image);
    return std::string(png.begin(), png.end());
}

}  // namespace adtest
