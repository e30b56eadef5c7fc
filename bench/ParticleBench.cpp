// One frame of 2,000 live quad particles: the update pass (ageing, moving, writing the quads
// and uploading them) alone, and followed by the draw with the GL finishing it.
#include <benchmark/benchmark.h>

#include <vector>

#include "ZTAutoreleasePool.h"
#include "ZTQuadParticleSystem.h"
#include "ZTScheduler.h"
#include "platform/Random.h"
#include "support/HeadlessGL.h"

namespace {

// The system's capacity; makeSystem fills it to this count, and both benchmarks check after timing
// that it still holds this many.
constexpr int kParticles = 2000;

HeadlessGL& sharedGL()
{
    // Allocated on the first call and never deleted; each call then only runs reset(), so every
    // benchmark starts from a reset context.
    static HeadlessGL* gl = new HeadlessGL;
    gl->reset();
    return *gl;
}

// A full system whose particles live for the whole run: spread, spinning, fading, shrinking.
Ref<ZTQuadParticleSystem> makeSystem()
{
    // A fixed seed, set before any particle is added.
    platform::cSrandom(1);
    Ref<ZTQuadParticleSystem> s = ztMake<ZTQuadParticleSystem>(&ZTQuadParticleSystem::initWithTotalParticles, kParticles);
    // 8 × 8 pixels × 4 bytes, all 255: an opaque white RGBA picture.
    std::vector<uint8_t> white(8 * 8 * 4, 255);
    Ref<ZTTexture2D> texture =
        ztMake<ZTTexture2D>(&ZTTexture2D::initWithData, white.data(), kZTPixelFormatRGBA8888, 8u, 8u, CGSize{8, 8});
    s->setTexture(texture);
    s->setDuration(kZTParticleDurationForever);
    // An endless emission and a very long life, so no particle should die while the benchmark
    // runs.
    s->setLife(1e6f);
    s->setCenterOfGravity({32, 32});
    s->setPosVar({20, 20});
    s->setAngleVar(360);
    s->setSpeed(1);
    s->setSpeedVar(0.5f);
    s->setGravity({0, -0.01f});
    s->setRadialAccel(0.01f);
    s->setTangentialAccel(0.01f);
    s->setStartSize(6);
    s->setStartSizeVar(2);
    s->setEndSize(1);
    s->setStartSpinVar(180);
    s->setEndSpinVar(180);
    s->setStartColor({1, 0.5f, 0.25f, 1});
    s->setStartColorVar({0, 0.2f, 0.2f, 0});
    s->setEndColor({0, 0, 0, 0.5f});
    s->setBlendAdditive(true);
    // Keeps adding until addParticle returns false, so the system is full before timing starts.
    while (s->addParticle()) {}
    return s;
}

void BM_ParticleUpdate(benchmark::State& state)
{
    ZTAutoreleasePool pool;
    sharedGL();
    Ref<ZTQuadParticleSystem> s = makeSystem();
    // A fixed 1/30 s step every iteration, whatever the time measured.
    for (auto _ : state) s->update(1.0f / 30);
    if (s->particleCount() != kParticles) state.SkipWithError("particles died");
    state.SetItemsProcessed(state.iterations() * kParticles);
    s->cleanup();
}
BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond);

void BM_ParticleUpdateAndDraw(benchmark::State& state)
{
    ZTAutoreleasePool pool;
    sharedGL();
    Ref<ZTQuadParticleSystem> s = makeSystem();
    for (auto _ : state) {
        s->update(1.0f / 30);
        s->draw();
        // Waits for the GL to finish inside the loop, so each timed frame includes the drawing,
        // not just queuing it.
        glFinish();
    }
    if (s->particleCount() != kParticles) state.SkipWithError("particles died");
    state.SetItemsProcessed(state.iterations() * kParticles);
    s->cleanup();
}
BENCHMARK(BM_ParticleUpdateAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
