/*
 * Defines eleven particle presets as a table of recipes and copies one recipe into a quad particle
 * system. ztApplyParticlePreset sets the system to gravity mode and sets the motion, placement,
 * life, size, colours and blending in turn. Placement is scaled by the window size at the time of
 * the call. The emission rate is derived from the system's actual capacity, so the preset keeps
 * its look at any particle count.
 */
#include "ZTParticleExamples.h"

#include <iterator>

#include "ZTDirector.h"
#include "ZTTextureCache.h"

namespace {

// PerLife gives capacity / life, PerDuration gives capacity / duration, and Fixed uses fixedRate
// as given.
enum class Rate { PerLife, PerDuration, Fixed };
// OnBeforeTexture turns additive blending on before the texture is set and sets nothing after it.
// On and Off are set after the texture.
enum class Additive { Off, On, OnBeforeTexture };

// One emitter's recipe. Positions are w/2 across and `y.fractionOfHeight` × h + `y.offset`
// up the window; the spread is `fractionOfWidth` × w + `offset` across.
struct Recipe {
    int capacity;
    float duration;
    CGPoint gravity;
    float speed, speedVar;
    float radialAccel, radialAccelVar;
    float tangentialAccel, tangentialAccelVar;
    float angle, angleVar;
    struct {
        float fractionOfHeight, offset;
    } y;
    struct {
        float fractionOfWidth, offset;
    } posVarX;
    float posVarY;
    float life, lifeVar;
    float startSize, startSizeVar;
    Rate rate;
    float fixedRate;
    ztColor4F startColor, startColorVar, endColor, endColorVar;
    Additive additive;
};

// In the order of ZTParticlePresetKind.
const Recipe kRecipes[] = {
    // Fireworks
    {1500, -1, {0, -90}, 180, 50, 0, 0, 0, 0, 90, 20, {0.5f, 0}, {0, 0}, 0, 3.5f, 1, 8, 2, Rate::PerLife, 0,
     {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.1f, 0.2f}, {0.1f, 0.1f, 0.1f, 0.2f}, Additive::Off},
    // Fire
    {250, -1, {0, 0}, 60, 20, 0, 0, 0, 0, 90, 10, {0, 60}, {0, 40}, 20, 3, 0.25f, 54, 10, Rate::PerLife, 0,
     {0.76f, 0.25f, 0.12f, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, Additive::On},
    // Sun
    {350, -1, {0, 0}, 20, 5, 0, 0, 0, 0, 90, 360, {0.5f, 0}, {0, 0}, 0, 1, 0.5f, 30, 10, Rate::PerLife, 0,
     {0.76f, 0.25f, 0.12f, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, Additive::OnBeforeTexture},
    // Galaxy
    {200, -1, {0, 0}, 60, 10, -80, 0, 80, 0, 90, 360, {0.5f, 0}, {0, 0}, 0, 4, 1, 37, 10, Rate::PerLife, 0,
     {0.12f, 0.25f, 0.76f, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, Additive::On},
    // Flower
    {250, -1, {0, 0}, 80, 10, -60, 0, 15, 0, 90, 360, {0.5f, 0}, {0, 0}, 0, 4, 1, 30, 10, Rate::PerLife, 0,
     {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 1}, {0, 0, 0, 0}, Additive::On},
    // Meteor
    {150, -1, {-200, 200}, 15, 5, 0, 0, 0, 0, 90, 360, {0.5f, 0}, {0, 0}, 0, 2, 1, 60, 10, Rate::PerLife, 0,
     {0.2f, 0.4f, 0.7f, 1}, {0, 0, 0.2f, 0.1f}, {0, 0, 0, 1}, {0, 0, 0, 0}, Additive::On},
    // Spiral
    {500, -1, {0, 0}, 150, 0, -380, 0, 45, 0, 90, 0, {0.5f, 0}, {0, 0}, 0, 12, 0, 20, 0, Rate::PerLife, 0,
     {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, Additive::Off},
    // Explosion
    {700, 0.1f, {0, 0}, 70, 40, 0, 0, 0, 0, 90, 360, {0.5f, 0}, {0, 0}, 0, 5, 2, 15, 10, Rate::PerDuration, 0,
     {0.7f, 0.1f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0}, Additive::Off},
    // Smoke
    {200, -1, {0, 0}, 25, 10, 0, 0, 0, 0, 90, 5, {0, 0}, {0, 20}, 0, 4, 1, 60, 10, Rate::PerLife, 0,
     {0.8f, 0.8f, 0.8f, 1}, {0.02f, 0.02f, 0.02f, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, Additive::Off},
    // Snow
    {700, -1, {0, -1}, 5, 1, 0, 1, 0, 1, -90, 5, {1, 10}, {0.5f, 0}, 0, 45, 15, 10, 5, Rate::Fixed, 10,
     {1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}, Additive::Off},
    // Rain
    {1000, -1, {10, -10}, 130, 30, 0, 1, 0, 1, -90, 5, {1, 0}, {0.5f, 0}, 0, 4.5f, 0, 4, 2, Rate::Fixed, 20,
     {0.7f, 0.8f, 1, 1}, {0, 0, 0, 0}, {0.7f, 0.8f, 1, 0.5f}, {0, 0, 0, 0}, Additive::Off},
};
// Checks that the table has one recipe for each kind up to Rain.
static_assert(std::size(kRecipes) == size_t(ZTParticlePresetKind::Rain) + 1);

// Indexed directly by the enum value, so the table order must follow ZTParticlePresetKind.
const Recipe& recipeFor(ZTParticlePresetKind kind) { return kRecipes[size_t(kind)]; }

}  // namespace

int ztParticlePresetDefaultCapacity(ZTParticlePresetKind kind) { return recipeFor(kind).capacity; }

void ztApplyParticlePreset(ZTQuadParticleSystem* s, ZTParticlePresetKind kind)
{
    const Recipe& r = recipeFor(kind);
    s->setDuration(r.duration);

    // Gravity mode is set before its parameters, which follow.
    s->setEmitterMode(kZTParticleModeGravity);
    s->setGravity(r.gravity);
    s->setSpeed(r.speed);
    s->setSpeedVar(r.speedVar);
    s->setRadialAccel(r.radialAccel);
    s->setRadialAccelVar(r.radialAccelVar);
    s->setTangentialAccel(r.tangentialAccel);
    s->setTangentialAccelVar(r.tangentialAccelVar);

    s->setAngle(r.angle);
    s->setAngleVar(r.angleVar);

    const CGSize win = ZTDirector::sharedDirector()->winSize();
    s->setPosition({win.width / 2, win.height * r.y.fractionOfHeight + r.y.offset});
    s->setPosVar({win.width * r.posVarX.fractionOfWidth + r.posVarX.offset, r.posVarY});

    s->setLife(r.life);
    s->setLifeVar(r.lifeVar);

    s->setStartSize(r.startSize);
    s->setStartSizeVar(r.startSizeVar);
    // The end size follows the start size.
    s->setEndSize(kZTParticleStartSizeEqualToEndSize);

    // From the capacity actually given, after the life is known.
    const float n = float(s->totalParticles());
    switch (r.rate) {
    case Rate::PerLife: s->setEmissionRate(n / s->life()); break;
    case Rate::PerDuration: s->setEmissionRate(n / s->duration()); break;
    case Rate::Fixed: s->setEmissionRate(r.fixedRate); break;
    }

    s->setStartColor(r.startColor);
    s->setStartColorVar(r.startColorVar);
    s->setEndColor(r.endColor);
    s->setEndColorVar(r.endColorVar);

    if (r.additive == Additive::OnBeforeTexture) s->setBlendAdditive(true);
    // Every preset uses the same cached texture.
    s->setTexture(ZTTextureCache::sharedTextureCache()->addImage("fire.png"));
    if (r.additive != Additive::OnBeforeTexture) s->setBlendAdditive(r.additive == Additive::On);
}
