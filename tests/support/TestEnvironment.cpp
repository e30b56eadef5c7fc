// Every test program runs headless and silent unless the caller chose otherwise: the
// offscreen video driver, SDL's dummy audio and OpenAL's null driver, set before anything
// opens a window or a device.
#include <cstdlib>

namespace {
const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();
}  // namespace
