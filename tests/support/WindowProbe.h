// What SDL itself says of a window, for tests of what the player sees when: test programs
// reach SDL only through the support library.
#pragma once

#include <cstdint>

namespace testsupport {

// Whether the window is on screen (shown, not hidden); false for an unknown window.
bool windowIsShown(uint32_t windowId);

}  // namespace testsupport
