// The eleven preset emitters on the game's landscape window, and a burst as the player sees it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ZTAutoreleasePool.h"
#include "ZTParticleExamples.h"
#include "ZTScene.h"
#include "ZTScheduler.h"
#include "ZTTextureCache.h"
#include "platform/Random.h"
#include "platform/ResourceBundle.h"
#include "support/GameHarness.h"

namespace {

class ZTParticleExamplesTest : public ::testing::Test {
protected:
    // Loads from the test resources, where the presets find fire.png, and seeds the random source
    // with a fixed value so each run draws the same spreads.
    void SetUp() override
    {
        platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
        platform::cSrandom(11);
    }
    // Empties the texture cache so that no texture cached by one test is seen by the next.
    void TearDown() override { ZTTextureCache::purgeSharedTextureCache(); }

    // Declared before the harness, so it is destroyed after it.
    ZTAutoreleasePool pool;
    GameHarness harness;
};

// The values one preset is expected to start with; the duration is -1 for every case except the
// explosion.
struct PresetCase {
    std::string name;
    std::function<ZTQuadParticleSystem*()> make;
    int capacity;
    float duration;
    CGPoint gravity;
    float speed, speedVar, angle, angleVar;
    CGPoint position, posVar;
    float life, lifeVar, startSize, startSizeVar;
    float emissionRate;
    bool additive;
};

// Wraps a preset's node() so that every case can be made through the same function type.
template <class Preset>
std::function<ZTQuadParticleSystem*()> maker()
{
    return [] { return Preset::node(); };
}

TEST_F(ZTParticleExamplesTest, EachPresetStartsFromItsRecipe)
{
    // Window 480 × 320.
    const PresetCase cases[] = {
        {"Fireworks", maker<ZTParticleFireworks>(), 1500, -1, {0, -90}, 180, 50, 90, 20, {240, 160}, {0, 0}, 3.5f, 1, 8, 2,
         1500 / 3.5f, false},
        {"Fire", maker<ZTParticleFire>(), 250, -1, {0, 0}, 60, 20, 90, 10, {240, 60}, {40, 20}, 3, 0.25f, 54, 10, 250 / 3.0f,
         true},
        {"Sun", maker<ZTParticleSun>(), 350, -1, {0, 0}, 20, 5, 90, 360, {240, 160}, {0, 0}, 1, 0.5f, 30, 10, 350, true},
        {"Galaxy", maker<ZTParticleGalaxy>(), 200, -1, {0, 0}, 60, 10, 90, 360, {240, 160}, {0, 0}, 4, 1, 37, 10, 50, true},
        {"Flower", maker<ZTParticleFlower>(), 250, -1, {0, 0}, 80, 10, 90, 360, {240, 160}, {0, 0}, 4, 1, 30, 10, 62.5f, true},
        {"Meteor", maker<ZTParticleMeteor>(), 150, -1, {-200, 200}, 15, 5, 90, 360, {240, 160}, {0, 0}, 2, 1, 60, 10, 75, true},
        {"Spiral", maker<ZTParticleSpiral>(), 500, -1, {0, 0}, 150, 0, 90, 0, {240, 160}, {0, 0}, 12, 0, 20, 0, 500 / 12.0f,
         false},
        {"Explosion", maker<ZTParticleExplosion>(), 700, 0.1f, {0, 0}, 70, 40, 90, 360, {240, 160}, {0, 0}, 5, 2, 15, 10,
         7000, false},
        {"Smoke", maker<ZTParticleSmoke>(), 200, -1, {0, 0}, 25, 10, 90, 5, {240, 0}, {20, 0}, 4, 1, 60, 10, 50, false},
        {"Snow", maker<ZTParticleSnow>(), 700, -1, {0, -1}, 5, 1, -90, 5, {240, 330}, {240, 0}, 45, 15, 10, 5, 10, false},
        {"Rain", maker<ZTParticleRain>(), 1000, -1, {10, -10}, 130, 30, -90, 5, {240, 320}, {240, 0}, 4.5f, 0, 4, 2, 20, false},
    };
    for (const PresetCase& c : cases) {
        // Names the preset in any failure reported from this iteration.
        SCOPED_TRACE(c.name);
        ZTQuadParticleSystem* s = c.make();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->totalParticles(), c.capacity);
        EXPECT_FLOAT_EQ(s->duration(), c.duration);
        EXPECT_EQ(s->emitterMode(), kZTParticleModeGravity);
        EXPECT_EQ(s->gravity(), c.gravity);
        EXPECT_FLOAT_EQ(s->speed(), c.speed);
        EXPECT_FLOAT_EQ(s->speedVar(), c.speedVar);
        EXPECT_FLOAT_EQ(s->angle(), c.angle);
        EXPECT_FLOAT_EQ(s->angleVar(), c.angleVar);
        EXPECT_EQ(s->position(), c.position);
        EXPECT_EQ(s->posVar(), c.posVar);
        EXPECT_FLOAT_EQ(s->life(), c.life);
        EXPECT_FLOAT_EQ(s->lifeVar(), c.lifeVar);
        EXPECT_FLOAT_EQ(s->startSize(), c.startSize);
        EXPECT_FLOAT_EQ(s->startSizeVar(), c.startSizeVar);
        // Every preset ends at its start size (-1) and starts with no spin.
        EXPECT_EQ(s->endSize(), -1);
        EXPECT_EQ(s->startSpin(), 0);
        EXPECT_FLOAT_EQ(s->emissionRate(), c.emissionRate);
        EXPECT_EQ(s->blendAdditive(), c.additive);
        ASSERT_NE(s->texture(), nullptr);
        // All eleven presets share the one cached fire.png texture.
        EXPECT_EQ(s->texture(), ZTTextureCache::sharedTextureCache()->textureForKey("fire.png"));
        s->cleanup();
    }
}

TEST_F(ZTParticleExamplesTest, ColoursComeFromTheRecipe)
{
    ZTParticleExplosion* e = ZTParticleExplosion::node();
    EXPECT_EQ(e->startColor(), (ztColor4F{0.7f, 0.1f, 0.2f, 1}));
    EXPECT_EQ(e->startColorVar(), (ztColor4F{0.5f, 0.5f, 0.5f, 0}));
    EXPECT_EQ(e->endColor(), (ztColor4F{0.5f, 0.5f, 0.5f, 0}));
    ZTParticleMeteor* m = ZTParticleMeteor::node();
    EXPECT_EQ(m->startColorVar(), (ztColor4F{0, 0, 0.2f, 0.1f}));
    EXPECT_EQ(m->endColor(), (ztColor4F{0, 0, 0, 1}));
    ZTParticleFlower* f = ZTParticleFlower::node();
    EXPECT_FLOAT_EQ(f->radialAccel(), -60);
    EXPECT_FLOAT_EQ(f->tangentialAccel(), 15);
    for (ZTParticleSystem* s : std::initializer_list<ZTParticleSystem*>{e, m, f}) s->cleanup();
}

TEST_F(ZTParticleExamplesTest, AnExplosionOfCapacityHundredEmitsAThousandPerSecondForATenthOfASecond)
{
    // A capacity of 100 with the preset's 0.1 s duration gives 100 / 0.1 = 1000 particles a
    // second.
    ZTParticleExplosion* e = ztCreate<ZTParticleExplosion>(&ZTParticleExplosion::initWithTotalParticles, 100);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->emissionRate(), 1000);
    EXPECT_FLOAT_EQ(e->duration(), 0.1f);
    // After 0.05 s the duration has not run out. A further 0.06 s brings the total to 0.11 s, past
    // 0.1, so emission stops; at 1000 a second, the 110 particles due are capped at the capacity
    // of 100.
    e->update(0.05f);
    EXPECT_TRUE(e->active());
    e->update(0.06f);
    EXPECT_FALSE(e->active());
    EXPECT_EQ(e->particleCount(), 100);
    e->cleanup();
}

TEST_F(ZTParticleExamplesTest, SnowAndRainKeepTheirRatesWhateverTheCapacity)
{
    ZTParticleSnow* snow = ztCreate<ZTParticleSnow>(&ZTParticleSnow::initWithTotalParticles, 50);
    ZTParticleRain* rain = ztCreate<ZTParticleRain>(&ZTParticleRain::initWithTotalParticles, 3000);
    // Neither rate follows the capacity: capacities of 50 and 3000 give the same 10 and 20 as the
    // presets' own.
    EXPECT_FLOAT_EQ(snow->emissionRate(), 10);
    EXPECT_FLOAT_EQ(rain->emissionRate(), 20);
    // A later change of life does not recompute the rate.
    snow->setLife(1);
    EXPECT_FLOAT_EQ(snow->emissionRate(), 10);
    snow->cleanup();
    rain->cleanup();
}

TEST_F(ZTParticleExamplesTest, AnExplosionInTheSceneIsSeenAtItsCentreAndNowhereFar)
{
    ZTScene* scene = ZTScene::node();
    ZTParticleExplosion* burst = ZTParticleExplosion::node();
    // Placed away from the window centre, so the check shows the burst is drawn where it was put.
    burst->setPosition({120, 200});
    scene->addChild(burst);
    harness.run(scene);
    harness.steps(3);
    EXPECT_GT(burst->particleCount(), 0);
    const ztColor4B centre = harness.pixelAt(120, 200);
    // The summed channels must exceed 60 at the burst's position, showing that particles are drawn
    // there.
    EXPECT_GT(int(centre.r) + centre.g + centre.b, 60) << int(centre.r) << " " << int(centre.g) << " " << int(centre.b);
    const ztColor4B far = harness.pixelAt(400, 40);
    // A point far from the burst stays fully black.
    EXPECT_EQ(int(far.r) + far.g + far.b, 0);
}

TEST_F(ZTParticleExamplesTest, AnAutoRemovingBurstLeavesTheSceneWhenItsLastParticleDies)
{
    ZTScene* scene = ZTScene::node();
    ZTParticleExplosion* burst = ztCreate<ZTParticleExplosion>(&ZTParticleExplosion::initWithTotalParticles, 20);
    // A fixed life of 0.2 s with no spread limits how long the last particle lives after emission
    // ends at 0.1 s.
    burst->setLife(0.2f);
    burst->setLifeVar(0);
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    harness.run(scene);
    // At the start the burst is the scene's only child.
    EXPECT_EQ(scene->children()->count(), 1u);
    harness.steps(12);
    // After twelve steps the last particle has died, and auto-removal has taken the burst out of
    // the scene.
    EXPECT_EQ(scene->children()->count(), 0u);
}

}  // namespace
