// Every frame a window shows, as it shows it: an overlay (drawn over the finished frame just
// before the window swaps) that reads the window's framebuffer back and hands the frame on.
// Like every overlay it takes the window's touches while it is open.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/OverlayStack.h"

namespace testsupport {

struct PresentedFrame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows bottom-up, as GL reads them
    // The RGBA bytes at window pixel (x, y), origin bottom-left.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class PresentedFrameWatcher : public platform::Overlay {
public:
    explicit PresentedFrameWatcher(std::function<void(const PresentedFrame&)> onFrame) : onFrame_(std::move(onFrame)) {}
    void draw(platform::OverlayCanvas& canvas) override;

private:
    std::function<void(const PresentedFrame&)> onFrame_;
    PresentedFrame frame_;  // reused from frame to frame
};

}  // namespace testsupport
