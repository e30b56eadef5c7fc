// Shared pieces of the renderer tests: a plain white texture and systems whose particles
// all look the same (no spread), placed where the test says.
#pragma once

#include <vector>

#include "ZTAutoreleasePool.h"
#include "ZTParticleSystem.h"
#include "ZTScheduler.h"
#include "ZTTexture2D.h"
#include "platform/Random.h"
#include "support/GLTest.h"

namespace particletest {

// An opaque white RGBA picture, not premultiplied.
inline Ref<ZTTexture2D> whiteTexture(uint32_t wide = 8, uint32_t high = 8)
{
    std::vector<uint8_t> pixels(size_t(wide) * high * 4, 255);
    return ztMake<ZTTexture2D>(&ZTTexture2D::initWithData, pixels.data(), kZTPixelFormatRGBA8888, wide, high,
                               CGSize{float(wide), float(high)});
}

// Still particles of one size and colour at `at`, living long, drawn where they were born.
inline void still(ZTParticleSystem* s, CGPoint at, float size, ztColor4F color = {1, 1, 1, 1})
{
    s->setDuration(kZTParticleDurationForever);
    s->setLife(100);
    s->setStartSize(size);
    s->setEndSize(kZTParticleStartSizeEqualToEndSize);
    s->setStartColor(color);
    s->setEndColor(color);
    s->setCenterOfGravity(at);
    s->setPositionType(kZTParticlePositionGrouped);
}

class ParticleGLTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        platform::cSrandom(3);
    }
    void TearDown() override { ZTScheduler::purgeSharedScheduler(); }

    static GLint blendParameter(GLenum which)
    {
        GLint value = 0;
        glGetIntegerv(which, &value);
        return value;
    }
};

// A renderer's tests: systems of that renderer made with a small capacity.
template <class System>
class ParticleRendererTest : public ParticleGLTest {
protected:
    System* make(int capacity = 4) { return ztCreate<System>(&System::initWithTotalParticles, capacity); }
    ZTAutoreleasePool pool;
};

}  // namespace particletest
