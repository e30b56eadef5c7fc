/*
 * Runs the particle emitter's simulation. initWithTotalParticles allocates the record array once
 * and schedules update. Each update emits new records at emissionRate_, ages and moves the live
 * ones in gravity or radius mode, and packs dead ones out of the array. The renderer hooks receive
 * each live particle while particleIdx_ holds its index, then postStep runs once per pass.
 * Renderers bracket their draws with applyBlendFunc and restoreBlendFunc, and the mode accessors
 * assert which half of the shared mode_ union is meant.
 */
#include "ZTParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "ZTPointExtension.h"
#include "ZTException.h"
#include "ZTMacros.h"
#include "platform/Random.h"

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// value + variance × a fresh factor, per channel, kept within 0 .. 1.
ztColor4F randomColor(ztColor4F value, ztColor4F variance)
{
    ztColor4F c;
    c.r = clamp01(value.r + variance.r * ztRandomMinus1_1());
    c.g = clamp01(value.g + variance.g * ztRandomMinus1_1());
    c.b = clamp01(value.b + variance.b * ztRandomMinus1_1());
    c.a = clamp01(value.a + variance.a * ztRandomMinus1_1());
    return c;
}

// A change spread over a particle's life, per second; a particle that dies at birth (a life of
// 0) changes nothing, rather than by a division by zero.
float perSecondOfLife(float change, float timeToLive) { return timeToLive > 0 ? change / timeToLive : 0.0f; }
}  // namespace

float ztRandomMinus1_1() { return ztParticleRandomFactor(platform::cRandom()); }

ZTParticleSystem::~ZTParticleSystem() { delete[] particles_; }

bool ZTParticleSystem::init()
{
    ZTException::raise("Particle.init", "Particle.init shall not be called. Use initWithTotalParticles instead.");
}

bool ZTParticleSystem::initWithTotalParticles(int count)
{
    if (!ZTNode::init()) return false;
    // Beyond the 16-bit index range the quads would wrap; below 1 there is nothing to emit.
    if (count < 1 || count > kZTParticleMaxCapacity) {
        ZTLOG("Particle system: capacity %d outside 1 .. %d", count, kZTParticleMaxCapacity);
        return false;
    }
    totalParticles_ = count;
    // The trailing () value-initializes every record, so unused slots start with zeroed fields.
    particles_ = new (std::nothrow) sZTParticle[size_t(count)]();
    if (!particles_) {
        ZTLOG("Particle system: not enough memory");
        return false;
    }
    // setTotalParticles clamps against this, because the array is never grown after this point.
    allocatedParticles_ = count;
    active_ = true;
    blendFunc_ = kZTDefaultBlendFunc;
    positionType_ = kZTParticlePositionFree;
    emitterMode_ = kZTParticleModeGravity;
    autoRemoveOnFinish_ = false;
    scheduleUpdateWithPriority(1);
    return true;
}

void ZTParticleSystem::setTotalParticles(int count)
{
    // For example, with 100 allocated, a request of 250 gives 100. Records past a lowered limit
    // are dropped from the back, which holds because live records are packed at the front.
    totalParticles_ = std::clamp(count, 0, allocatedParticles_);
    particleCount_ = std::min(particleCount_, totalParticles_);
}

// --- Emission ---

bool ZTParticleSystem::addParticle()
{
    if (isFull()) return false;
    initParticle(&particles_[particleCount_]);
    ++particleCount_;
    return true;
}

void ZTParticleSystem::initParticle(sZTParticle* p)
{
    // A negative drawn life becomes 0, and such a particle is removed on the next update because
    // its timeToLive drops to 0 or below.
    p->timeToLive = std::max(0.0f, life_ + lifeVar_ * ztRandomMinus1_1());

    // Birth positions are offsets from centerOfGravity_ in the node's own space.
    p->pos.x = centerOfGravity_.x + posVar_.x * ztRandomMinus1_1();
    p->pos.y = centerOfGravity_.y + posVar_.y * ztRandomMinus1_1();

    const ztColor4F start = randomColor(startColor_, startColorVar_);
    const ztColor4F end = randomColor(endColor_, endColorVar_);
    p->color = start;
    const float ttl = p->timeToLive;
    // Each channel moves from its start to its end value over the particle's life. For example,
    // start alpha 1, end alpha 0 and a life of 2 s give an alpha change of −0.5 per second.
    p->deltaColor = {perSecondOfLife(end.r - start.r, ttl), perSecondOfLife(end.g - start.g, ttl),
                     perSecondOfLife(end.b - start.b, ttl), perSecondOfLife(end.a - start.a, ttl)};

    p->size = std::max(0.0f, startSize_ + startSizeVar_ * ztRandomMinus1_1());
    // The end-size draw happens only when no sentinel is set, so this branch changes how many
    // random draws a particle uses.
    if (endSize_ == kZTParticleStartSizeEqualToEndSize) {
        p->deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * ztRandomMinus1_1());
        p->deltaSize = perSecondOfLife(endSize - p->size, ttl);
    }

    p->rotation = startSpin_ + startSpinVar_ * ztRandomMinus1_1();
    const float endSpin = endSpin_ + endSpinVar_ * ztRandomMinus1_1();
    p->deltaRotation = perSecondOfLife(endSpin - p->rotation, ttl);

    // The emitter's world position at birth; update subtracts later movement from it so free
    // particles stay put in the world.
    if (positionType_ == kZTParticlePositionFree) p->startPos = convertToWorldSpace(CGPointZero);

    // Degrees become radians. For example, angle 90 with no variance points the gravity-mode
    // velocity straight along +y.
    const float a = (angle_ + angleVar_ * ztRandomMinus1_1()) * kZTParticleDegreesToRadians;

    if (emitterMode_ == kZTParticleModeGravity) {
        const GravityMode& g = mode_.A;
        const float s = g.speed + g.speedVar * ztRandomMinus1_1();
        p->mode.A.dir = {std::cos(a) * s, std::sin(a) * s};
        p->mode.A.radialAccel = g.radialAccel + g.radialAccelVar * ztRandomMinus1_1();
        p->mode.A.tangentialAccel = g.tangentialAccel + g.tangentialAccelVar * ztRandomMinus1_1();
    } else {
        const RadiusMode& r = mode_.B;
        p->mode.B.radius = r.startRadius + r.startRadiusVar * ztRandomMinus1_1();
        // This draw is taken before the sentinel test, so every radius-mode particle uses the same
        // number of draws either way.
        const float endDraw = ztRandomMinus1_1();
        if (r.endRadius == kZTParticleStartRadiusEqualToEndRadius)
            p->mode.B.deltaRadius = 0;
        else
            p->mode.B.deltaRadius = perSecondOfLife(r.endRadius + r.endRadiusVar * endDraw - p->mode.B.radius, ttl);
        p->mode.B.angle = a;
        p->mode.B.angularSpeed = (r.rotatePerSecond + r.rotatePerSecondVar * ztRandomMinus1_1()) * kZTParticleDegreesToRadians;
    }
}

void ZTParticleSystem::stopSystem()
{
    active_ = false;
    // Only emission stops here; live particles keep aging until they expire.
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ZTParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    // Zeroed lives make the next update remove every live record, provided dt is not negative.
    for (particleIdx_ = 0; particleIdx_ < particleCount_; ++particleIdx_) particles_[particleIdx_].timeToLive = 0;
}

// --- The per-frame step ---

void ZTParticleSystem::update(float dt)
{
    if (active_ && emissionRate_ != 0) {
        // Seconds between emissions. For example, 50 per second gives 0.02. A dt of 0.05 emits two
        // particles and leaves 0.01, because the comparison is strict.
        const float rate = 1.0f / emissionRate_;
        emitCounter_ += dt;
        while (particleCount_ < totalParticles_ && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // Duration −1 never stops the emitter. Any other duration stops it once elapsed_ passes
        // it.
        if (duration_ != kZTParticleDurationForever && duration_ < elapsed_) stopSystem();
    }

    particleIdx_ = 0;
    const CGPoint currentPosition =
        positionType_ == kZTParticlePositionFree ? convertToWorldSpace(CGPointZero) : CGPointZero;

    while (particleIdx_ < particleCount_) {
        sZTParticle* p = &particles_[particleIdx_];
        p->timeToLive -= dt;
        if (p->timeToLive > 0) {
            if (emitterMode_ == kZTParticleModeGravity) {
                const CGPoint pos = p->pos;
                // pos is relative to the emitter origin. A particle exactly at the origin gets no
                // radial or tangential push, which avoids normalizing a zero vector.
                const CGPoint n = (pos.x != 0 || pos.y != 0) ? ztpNormalize(pos) : CGPointZero;
                const CGPoint radial = ztpMult(n, p->mode.A.radialAccel);
                // (−y, x) turns the radial direction 90° counter-clockwise.
                const CGPoint tangential = ztpMult(CGPoint{-n.y, n.x}, p->mode.A.tangentialAccel);
                const CGPoint accel = ztpAdd(ztpAdd(radial, tangential), mode_.A.gravity);
                // Velocity is updated first, and the new velocity then moves the position.
                p->mode.A.dir = ztpAdd(p->mode.A.dir, ztpMult(accel, dt));
                p->pos = ztpAdd(p->pos, ztpMult(p->mode.A.dir, dt));
            } else {
                p->mode.B.angle += p->mode.B.angularSpeed * dt;
                p->mode.B.radius += p->mode.B.deltaRadius * dt;
                // The point lies opposite the angle's direction. For example, angle 0 and radius
                // 10 give (−10, 0).
                p->pos = {-std::cos(p->mode.B.angle) * p->mode.B.radius, -std::sin(p->mode.B.angle) * p->mode.B.radius};
            }
            p->color.r += p->deltaColor.r * dt;
            p->color.g += p->deltaColor.g * dt;
            p->color.b += p->deltaColor.b * dt;
            p->color.a += p->deltaColor.a * dt;
            p->size = std::max(0.0f, p->size + p->deltaSize * dt);
            p->rotation += p->deltaRotation * dt;

            CGPoint position = p->pos;
            if (positionType_ == kZTParticlePositionFree)
                position = ztpSub(p->pos, ztpSub(currentPosition, p->startPos));
            updateQuadWithParticle(p, position);
            ++particleIdx_;
        } else {
            // Keep the live set packed: the last live record takes this slot and is processed
            // next, in this same pass.
            if (particleIdx_ != particleCount_ - 1) particles_[particleIdx_] = particles_[particleCount_ - 1];
            --particleCount_;
            // Only the removal that empties the system triggers this, and only with
            // autoRemoveOnFinish_ set.
            if (particleCount_ == 0 && autoRemoveOnFinish_) {
                unscheduleUpdate();
                // The removal may destroy this system: nothing of it is touched afterwards.
                if (ZTNode* parent = parent_) parent->removeChild(this, true);
                return;
            }
        }
    }
    // Not reached when the system removed itself above.
    postStep();
}

// The base class draws nothing; renderer subclasses override both hooks.
void ZTParticleSystem::updateQuadWithParticle(sZTParticle*, CGPoint) {}

void ZTParticleSystem::postStep() {}

// --- Texture and blending ---

void ZTParticleSystem::setTexture(ZTTexture2D* texture)
{
    texture_ = Ref(texture, kZTRetain);
    // A texture without premultiplied alpha swaps only the default blend function. A custom blend
    // function set earlier is kept.
    if (texture && !texture->hasPremultipliedAlpha() && blendFunc_ == kZTDefaultBlendFunc)
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

bool ZTParticleSystem::blendAdditive() const { return blendFunc_ == ztBlendFunc{GL_SRC_ALPHA, GL_ONE}; }

void ZTParticleSystem::setBlendAdditive(bool additive)
{
    // Turning additive off picks the blend function that setTexture would choose for the current
    // texture.
    if (additive)
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE};
    else if (texture_ && !texture_->hasPremultipliedAlpha())
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    else
        blendFunc_ = kZTDefaultBlendFunc;
}

bool ZTParticleSystem::applyBlendFunc() const
{
    // Returning false for the default tells restoreBlendFunc there is nothing to put back.
    if (blendFunc_ == kZTDefaultBlendFunc) return false;
    glBlendFunc(blendFunc_.src, blendFunc_.dst);
    return true;
}

void ZTParticleSystem::restoreBlendFunc(bool changed)
{
    if (changed) glBlendFunc(kZTDefaultBlendFunc.src, kZTDefaultBlendFunc.dst);
}

// --- Mode records ---

ZTParticleSystem::GravityMode& ZTParticleSystem::gravityMode()
{
    // GravityMode and RadiusMode share storage in mode_, so reading the wrong one would read the
    // other's floats.
    ZTAssert(emitterMode_ == kZTParticleModeGravity, "Particle Mode should be Gravity");
    return mode_.A;
}
const ZTParticleSystem::GravityMode& ZTParticleSystem::gravityMode() const
{
    ZTAssert(emitterMode_ == kZTParticleModeGravity, "Particle Mode should be Gravity");
    return mode_.A;
}
ZTParticleSystem::RadiusMode& ZTParticleSystem::radiusMode()
{
    ZTAssert(emitterMode_ == kZTParticleModeRadius, "Particle Mode should be Radius");
    return mode_.B;
}
const ZTParticleSystem::RadiusMode& ZTParticleSystem::radiusMode() const
{
    ZTAssert(emitterMode_ == kZTParticleModeRadius, "Particle Mode should be Radius");
    return mode_.B;
}

// One getter and setter pair per mode field, each checking the emitter mode first.
#define ZT_PARTICLE_MODE_PROPERTY(Type, getter, setter, record, field) \
    Type ZTParticleSystem::getter() const { return record().field; }   \
    void ZTParticleSystem::setter(Type v) { record().field = v; }

// Each generated getter and setter goes through the asserting accessor, so calling it in the other
// emitter mode trips the assertion.
ZT_PARTICLE_MODE_PROPERTY(CGPoint, gravity, setGravity, gravityMode, gravity)
ZT_PARTICLE_MODE_PROPERTY(float, speed, setSpeed, gravityMode, speed)
ZT_PARTICLE_MODE_PROPERTY(float, speedVar, setSpeedVar, gravityMode, speedVar)
ZT_PARTICLE_MODE_PROPERTY(float, tangentialAccel, setTangentialAccel, gravityMode, tangentialAccel)
ZT_PARTICLE_MODE_PROPERTY(float, tangentialAccelVar, setTangentialAccelVar, gravityMode, tangentialAccelVar)
ZT_PARTICLE_MODE_PROPERTY(float, radialAccel, setRadialAccel, gravityMode, radialAccel)
ZT_PARTICLE_MODE_PROPERTY(float, radialAccelVar, setRadialAccelVar, gravityMode, radialAccelVar)
ZT_PARTICLE_MODE_PROPERTY(float, startRadius, setStartRadius, radiusMode, startRadius)
ZT_PARTICLE_MODE_PROPERTY(float, startRadiusVar, setStartRadiusVar, radiusMode, startRadiusVar)
ZT_PARTICLE_MODE_PROPERTY(float, endRadius, setEndRadius, radiusMode, endRadius)
ZT_PARTICLE_MODE_PROPERTY(float, endRadiusVar, setEndRadiusVar, radiusMode, endRadiusVar)
ZT_PARTICLE_MODE_PROPERTY(float, rotatePerSecond, setRotatePerSecond, radiusMode, rotatePerSecond)
ZT_PARTICLE_MODE_PROPERTY(float, rotatePerSecondVar, setRotatePerSecondVar, radiusMode, rotatePerSecondVar)

#undef ZT_PARTICLE_MODE_PROPERTY
