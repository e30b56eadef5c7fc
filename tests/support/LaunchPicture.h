// The launch picture as the window shows it while the game starts: "Default.png" (portrait)
// turned a quarter to the left into the landscape game, its top edge along the game's left,
// and scaled into the window's letterboxed picture. Frames are judged at sample points where
// the picture is flat, so the scaling's filtering and the surface's 16-bit colour do not
// matter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/PresentedFrameWatcher.h"

namespace testsupport {

class LaunchPicture {
public:
    // False (with the reason on stderr) when the picture cannot be read.
    bool load(const std::string& path);
    size_t sampleCount() const { return samples_.size(); }
    // The share of the sample points (0 to 1) where the frame shows the picture's colour.
    double shareShownIn(const PresentedFrame& frame) const;
    // Whether the frame shows the picture: nearly every sample point matches.
    bool isShownIn(const PresentedFrame& frame) const { return shareShownIn(frame) >= 0.95; }

private:
    struct Sample {
        float gameX, gameY;  // landscape game point (origin bottom-left, 480 × 320)
        uint8_t r, g, b;
    };
    std::vector<Sample> samples_;
};

}  // namespace testsupport
