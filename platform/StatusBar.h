// The handheld's status bar, as far as the engine asks about it: the size of its frame in
// screen points (portrait axes). The desktop window shows no status bar, so the frame is
// empty unless someone sets one.
#pragma once

namespace platform {

struct StatusBarFrame {
    float width = 0;
    float height = 0;
};

StatusBarFrame statusBarFrame();
// Main thread only.
void setStatusBarFrame(StatusBarFrame frame);

}  // namespace platform
