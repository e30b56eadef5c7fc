// Sprite throughput: N copies of one blended 32 × 32 picture moving and bouncing around a
// headless 480 × 320 surface through one sprite sheet, one frame per iteration (clear, move,
// draw, finish, present), and the same with every sprite also turning. The workload of SDL's
// testsprite2; scripts/bench-sprites times this program, one case and count per process, the
// same way as testsprite2 and LÖVE: every frame presented, so no setting up between frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "ZTAutoreleasePool.h"
#include "ZTSprite.h"
#include "ZTSpriteSheet.h"
#include "ZTTexture2D.h"
#include "platform/ImageCodec.h"
#include "support/HeadlessGL.h"

namespace {

constexpr float kWidth = 480, kHeight = 320, kSide = 32;

HeadlessGL& sharedGL()
{
    // Never torn down: that would unload the GL driver mid-run.
    static HeadlessGL* gl = new HeadlessGL(int(kWidth), int(kHeight));
    gl->reset();
    return *gl;
}

// A soft-edged disc on a transparent ground, so blending does real work.
Ref<ZTTexture2D> makePicture()
{
    std::vector<uint8_t> rgba(size_t(kSide * kSide * 4));
    for (int y = 0; y < int(kSide); ++y)
        for (int x = 0; x < int(kSide); ++x) {
            const float d = std::hypot(x + 0.5f - kSide / 2, y + 0.5f - kSide / 2);
            const float a = std::clamp(kSide / 2 - d, 0.0f, 1.0f);
            uint8_t* p = &rgba[size_t(y * int(kSide) + x) * 4];
            p[0] = uint8_t(64 + x * 6), p[1] = uint8_t(64 + y * 6), p[2] = 200, p[3] = uint8_t(a * 255);
        }
    auto image = platform::Image::makeRGBA(uint32_t(kSide), uint32_t(kSide), std::move(rgba), platform::ImageAlphaInfo::Last);
    Ref<ZTTexture2D> texture = ztMake<ZTTexture2D>(&ZTTexture2D::initWithImage, image.get());
    // Unscaled copies, as testsprite2 draws them (its default is nearest sampling too).
    texture->setAliasTexParameters();
    return texture;
}

struct Mover {
    ZTSprite* sprite;
    CGPoint position;
    CGPoint velocity;
};

// One case's sprites at one count, ready to draw.
struct Scene {
    int count;
    bool turning;
    Ref<ZTTexture2D> picture;
    Ref<ZTSpriteSheet> sheet;
    std::vector<Mover> movers;

    Scene(int sprites, bool turns) : count(sprites), turning(turns), picture(makePicture())
    {
        ZTAutoreleasePool pool;
        sheet = ztMake<ZTSpriteSheet>(&ZTSpriteSheet::initWithTexture, picture.get(), uint32_t(count));
        // As testsprite2: random places, each axis moving by −1, 0 or +1 point a frame, never still.
        std::mt19937 random(1);
        std::uniform_real_distribution<float> x(kSide / 2, kWidth - kSide / 2), y(kSide / 2, kHeight - kSide / 2);
        std::uniform_int_distribution<int> speed(-1, 1);
        movers.resize(static_cast<size_t>(count));
        for (Mover& m : movers) {
            m.sprite = ZTSprite::spriteWithTexture(picture);
            m.position = {x(random), y(random)};
            do m.velocity = {float(speed(random)), float(speed(random))};
            while (m.velocity.x == 0 && m.velocity.y == 0);
            m.sprite->setPosition(m.position);
            if (turning) m.sprite->setRotation(float(random() % 360));
            sheet->addChild(m.sprite);
        }
    }

    void frame(HeadlessGL& gl)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (Mover& m : movers) {
            m.position.x += m.velocity.x;
            if (m.position.x < kSide / 2 || m.position.x > kWidth - kSide / 2) {
                m.velocity.x = -m.velocity.x;
                m.position.x += m.velocity.x;
            }
            m.position.y += m.velocity.y;
            if (m.position.y < kSide / 2 || m.position.y > kHeight - kSide / 2) {
                m.velocity.y = -m.velocity.y;
                m.position.y += m.velocity.y;
            }
            m.sprite->setPosition(m.position);
            if (turning) m.sprite->setRotation(m.sprite->rotation() + 1);
        }
        sheet->visit();
        // Each frame is finished before it is presented, so a frame's time is that of a frame
        // fully drawn, as scripts/bench-sprites times the programs it compares with.
        glFinish();
        gl.present();
    }
};

// Google Benchmark calls a case many times (to size its batches, then once per repetition); the
// scene is built on the first call and kept, so that the script, which times every frame the
// process presents, times frames only and never the setting up.
Scene& sceneFor(HeadlessGL& gl, int count, bool turning)
{
    // Never torn down, as the GL context it draws with.
    static Scene* scene = nullptr;
    if (scene && scene->count == count && scene->turning == turning) return *scene;
    delete scene;
    scene = new Scene(count, turning);
    // The driver compiles its drawing code on first use: not part of a frame.
    for (int i = 0; i < 3; ++i) scene->frame(gl);
    return *scene;
}

void runFrames(benchmark::State& state, bool turning)
{
    HeadlessGL& gl = sharedGL();
    Scene& scene = sceneFor(gl, int(state.range(0)), turning);
    for (auto _ : state) scene.frame(gl);
    benchmark::DoNotOptimize(gl.readPixel(240, 160));
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sprites"] = scene.count;
}

void BM_SpritesMoving(benchmark::State& state) { runFrames(state, false); }
void BM_SpritesMovingAndTurning(benchmark::State& state) { runFrames(state, true); }

}  // namespace

BENCHMARK(BM_SpritesMoving)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_SpritesMovingAndTurning)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
