// Point-sprite particles: the size and spin limits and what a player sees.
#include <gtest/gtest.h>


#include "ParticleTestSupport.h"
#include "ZTAutoreleasePool.h"
#include "ZTPointParticleSystem.h"

namespace {

using namespace particletest;

using ZTPointParticleSystemTest = ParticleRendererTest<ZTPointParticleSystem>;

// Sizes 0 and 64 are accepted, an end size of kZTParticleStartSizeEqualToEndSize reads back as −1,
// and spins of zero are allowed.
TEST_F(ZTPointParticleSystemTest, SizesFromZeroToSixtyFourAndAnEndSizeOfMinusOneAreAccepted)
{
    ZTPointParticleSystem* s = make();
    s->setStartSize(0);
    s->setStartSize(64);
    s->setEndSize(kZTParticleStartSizeEqualToEndSize);
    EXPECT_EQ(s->endSize(), -1);
    s->setEndSize(64);
    EXPECT_EQ(s->endSize(), 64);
    s->setStartSpin(0);
    s->setEndSpinVar(0);
}

// Each call runs in a death-test child; 65 and −1 fall outside 0–64, and any nonzero spin or spin
// variance is refused.
TEST_F(ZTPointParticleSystemTest, LargerSizesAndAnySpinAreRefused)
{
    ZTPointParticleSystem* s = make();
    EXPECT_DEATH(s->setEndSize(65), "PointParticleSystem only supports 0 <= size <= 64");
    EXPECT_DEATH(s->setStartSize(-1), "PointParticleSystem only supports 0 <= size <= 64");
    EXPECT_DEATH(s->setStartSpin(10), "PointParticleSystem doesn't support spinning");
    EXPECT_DEATH(s->setStartSpinVar(1), "PointParticleSystem doesn't support spinning");
    EXPECT_DEATH(s->setEndSpin(1), "PointParticleSystem doesn't support spinning");
    EXPECT_DEATH(s->setEndSpinVar(1), "PointParticleSystem doesn't support spinning");
}

// A size-10 point centred on (24, 30) covers (27, 33), 3 pixels off each axis, but not (31, 30), 7
// pixels off; the vertex carries the size and position directly.
TEST_F(ZTPointParticleSystemTest, EachParticleIsASpriteOfItsSizeAtItsPosition)
{
    ZTPointParticleSystem* s = make();
    Ref<ZTTexture2D> texture = whiteTexture();
    s->setTexture(texture);
    still(s, {24, 30}, 10, {0, 1, 0, 1});
    ASSERT_TRUE(s->addParticle());
    s->update(0.01f);
    EXPECT_EQ(s->vertices()[0].size, 10);
    EXPECT_EQ(s->vertices()[0].pos.x, 24);
    s->draw();
    EXPECT_EQ(gl->readPixel(24, 30), (ztColor4B{0, 255, 0, 255}));
    EXPECT_EQ(gl->readPixel(27, 33), (ztColor4B{0, 255, 0, 255}));
    EXPECT_EQ(gl->readPixel(31, 30), (ztColor4B{0, 0, 0, 0}));
    // The drawing state is handed back as it was found.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_POINT_SPRITE_OES));
    EXPECT_FALSE(glIsEnabled(GL_POINT_SIZE_ARRAY_OES));
    EXPECT_EQ(blendParameter(GL_BLEND_SRC), GL_ONE);
}

// With no live particles, draw is expected to bind no texture and change no pixel.
TEST_F(ZTPointParticleSystemTest, NoLiveParticlesTouchNoState)
{
    ZTPointParticleSystem* s = make();
    s->setTexture(whiteTexture().get());
    s->update(0.01f);
    glBindTexture(GL_TEXTURE_2D, 0);
    s->draw();
    EXPECT_EQ(blendParameter(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(gl->readPixel(32, 32), (ztColor4B{0, 0, 0, 0}));
}

}  // namespace
