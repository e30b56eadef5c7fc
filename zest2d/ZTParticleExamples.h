// Eleven ready-made quad emitters. Each fills the particle system's fields from its recipe
// (see ZTParticleExamples.cpp) when initialised; `node()` makes one of the default capacity.
#pragma once

#include "ZTQuadParticleSystem.h"

enum class ZTParticlePresetKind : int {
    Fireworks,
    Fire,
    Sun,
    Galaxy,
    Flower,
    Meteor,
    Spiral,
    Explosion,
    Smoke,
    Snow,
    Rain,
};

// The capacity a preset gets from `init`.
int ztParticlePresetDefaultCapacity(ZTParticlePresetKind kind);
// Fills a freshly initialised quad system with the preset's recipe.
void ztApplyParticlePreset(ZTQuadParticleSystem* system, ZTParticlePresetKind kind);

template <class Derived, ZTParticlePresetKind Kind>
class ZTParticlePreset : public ZTNodeCreator<Derived, ZTQuadParticleSystem> {
public:
    [[nodiscard]] bool init() override { return this->initWithTotalParticles(ztParticlePresetDefaultCapacity(Kind)); }
    [[nodiscard]] bool initWithTotalParticles(int count) override
    {
        if (!ZTQuadParticleSystem::initWithTotalParticles(count)) return false;
        ztApplyParticlePreset(this, Kind);
        return true;
    }
};

class ZTParticleFireworks : public ZTParticlePreset<ZTParticleFireworks, ZTParticlePresetKind::Fireworks> {};
class ZTParticleFire : public ZTParticlePreset<ZTParticleFire, ZTParticlePresetKind::Fire> {};
class ZTParticleSun : public ZTParticlePreset<ZTParticleSun, ZTParticlePresetKind::Sun> {};
class ZTParticleGalaxy : public ZTParticlePreset<ZTParticleGalaxy, ZTParticlePresetKind::Galaxy> {};
class ZTParticleFlower : public ZTParticlePreset<ZTParticleFlower, ZTParticlePresetKind::Flower> {};
class ZTParticleMeteor : public ZTParticlePreset<ZTParticleMeteor, ZTParticlePresetKind::Meteor> {};
class ZTParticleSpiral : public ZTParticlePreset<ZTParticleSpiral, ZTParticlePresetKind::Spiral> {};
class ZTParticleExplosion : public ZTParticlePreset<ZTParticleExplosion, ZTParticlePresetKind::Explosion> {};
class ZTParticleSmoke : public ZTParticlePreset<ZTParticleSmoke, ZTParticlePresetKind::Smoke> {};
class ZTParticleSnow : public ZTParticlePreset<ZTParticleSnow, ZTParticlePresetKind::Snow> {};
class ZTParticleRain : public ZTParticlePreset<ZTParticleRain, ZTParticlePresetKind::Rain> {};
