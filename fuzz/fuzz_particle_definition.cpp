// Any bytes through the property-list reader and, when they read, the particle definition
// loader (embedded pictures included) and a few steps of the system it made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "ZTAutoreleasePool.h"
#include "ZTQuadParticleSystem.h"
#include "ZTScheduler.h"
#include "ZTTextureCache.h"
#include "platform/GLSurface.h"
#include "platform/PropertyList.h"

namespace {
// Textures need a current GL context: one headless surface for the whole run.
struct FuzzGLContext {
    FuzzGLContext()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        surface = platform::GLSurface::open("fuzz", 16, 16, 8);
        if (surface) context = surface->createContext(nullptr);
        if (!context) std::abort();
        context->makeCurrent();
    }
    std::unique_ptr<platform::GLSurface> surface;
    std::unique_ptr<platform::GLContext> context;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzGLContext* gl = new FuzzGLContext();
    (void)gl;
    auto list = platform::readPropertyList(data, size);
    if (!list || !list->isDictionary()) return 0;
    {
        ZTAutoreleasePool pool;
        Ref<ZTQuadParticleSystem> system(new ZTQuadParticleSystem(), kZTAdopt);
        if (system->initWithDictionary(*list, "fuzz input")) {
            if (!system->texture() || system->particleCount() != 0) __builtin_trap();
            for (int step = 0; step < 3; ++step) system->update(0.25f);
            if (system->particleCount() > system->totalParticles()) __builtin_trap();
            system->unscheduleUpdate();
        }
    }
    ZTScheduler::purgeSharedScheduler();
    ZTTextureCache::purgeSharedTextureCache();
    return 0;
}
