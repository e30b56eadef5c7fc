/*
 * Keeps the status bar frame in one file-local value, read and replaced whole.
 */
#include "StatusBar.h"

namespace platform {

namespace {
StatusBarFrame gStatusBarFrame;
}

StatusBarFrame statusBarFrame() { return gStatusBarFrame; }

void setStatusBarFrame(StatusBarFrame frame) { gStatusBarFrame = frame; }

}  // namespace platform
