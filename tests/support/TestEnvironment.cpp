// Every test program runs headless and silent unless the caller chose otherwise: the
// offscreen video driver, SDL's dummy audio and OpenAL's null driver, set before anything
// opens a window or a device. Mesa's software rasterizer draws on the calling thread: its
// worker threads would still be alive when LeakSanitizer stops the process at exit, and
// stopping a process with threads parked in the driver now and then crashes LeakSanitizer's
// own tracer, failing a test that passed.
#include <cstdlib>

namespace {
const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    return true;
}();
}  // namespace
