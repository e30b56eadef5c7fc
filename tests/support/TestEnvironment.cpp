// Every test program runs headless and silent unless the caller chose otherwise: the
// offscreen video driver, SDL's dummy audio and OpenAL's null driver, set before anything
// opens a window or a device. Mesa is kept from starting threads of its own: its rasterizer
// draws on the calling thread and its shader disk cache (whose writer thread Mesa joins while
// the process ends) is off. A thread ending around the moment LeakSanitizer stops the process
// at exit crashes LeakSanitizer's own tracer, which failed tests that had passed; with these
// set, only the main thread is alive then.
#include <cstdlib>

namespace {
const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    return true;
}();
}  // namespace
