// What SDL itself says of the screen saver, for tests of the idle timer: test programs reach
// SDL only through the support library.
#pragma once

#include <string>

namespace testsupport {

struct ScreenSaverState {
    bool enabled;
    std::string allowHint;  // SDL's "allow screen saver" hint, empty when unset
};

ScreenSaverState screenSaverState();

}  // namespace testsupport
