// The particle emitter: a node owning a fixed array of particle records that emits new ones
// at a rate, ages and moves the live ones every frame and hands each to a renderer subclass.
// It draws nothing itself (see ZTQuadParticleSystem and ZTPointParticleSystem).
#pragma once

#include <string>

#include "ZTNode.h"
#include "ZTProtocols.h"
#include "ZTTexture2D.h"
#include "ZTTypes.h"

enum ZTParticlePositionType : int {
    // Particles stay where they were born in the world when the emitter moves.
    kZTParticlePositionFree = 0,
    // Particles move with the emitter.
    kZTParticlePositionGrouped = 1,
};

enum ZTParticleEmitterMode : int {
    kZTParticleModeGravity = 0,
    kZTParticleModeRadius = 1,
};

// Emits until stopped.
inline constexpr float kZTParticleDurationForever = -1;
// An end size of -1 keeps the start size for the whole life.
inline constexpr float kZTParticleStartSizeEqualToEndSize = -1;
// An end radius of -1 keeps the start radius.
inline constexpr float kZTParticleStartRadiusEqualToEndRadius = -1;
// 16-bit quad indices address at most this many particles; every renderer shares the bound.
inline constexpr int kZTParticleMaxCapacity = 16384;

struct sZTParticle {
    CGPoint pos;
    CGPoint startPos;
    ztColor4F color;
    ztColor4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;
    struct GravityMode {
        CGPoint dir;
        float radialAccel = 0;
        float tangentialAccel = 0;
    };
    struct RadiusMode {
        float angle = 0;
        float angularSpeed = 0;
        float radius = 0;
        float deltaRadius = 0;
    };
    // Both records share four floats of storage.
    union Mode {
        Mode() : A() {}
        GravityMode A;
        RadiusMode B;
    } mode;
};

// A random draw of the C `random` source (0 .. 2^31 − 1) mapped to [−1, 1] as
// draw / 2^30 − 1. The largest draws round to exactly 1.0 in float.
inline float ztParticleRandomFactor(long draw) { return float(draw) / 1073741824.0f - 1.0f; }
// One fresh factor from the platform's C `random` source.
float ztRandomMinus1_1();

namespace platform {
class PropertyList;
}

// Particle angles and rotations are in degrees.
inline constexpr float kZTParticleDegreesToRadians = 0.017453292f;

class ZTParticleSystem : public ZTNode, public ZTTextureProtocol {
public:
    ~ZTParticleSystem() override;

    // Refused with the named error "Particle.init": a capacity is required.
    [[nodiscard]] bool init() override;
    // Capacities outside 1 .. kZTParticleMaxCapacity are refused with a log line.
    [[nodiscard]] virtual bool initWithTotalParticles(int count);
    // A particle definition file: a property list of the fields, with the texture named or
    // embedded (ZTParticleSystemDefinition.cpp). A missing, malformed or unusable file is
    // refused with a log line.
    [[nodiscard]] bool initWithFile(const char* file);
    // The same from a dictionary already read; `source` names it in log lines.
    [[nodiscard]] bool initWithDictionary(const platform::PropertyList& dictionary,
                                          const char* source = "particle definition");
    // A system of the renderer `System` from a definition file; null when refused.
    template <class System>
    [[nodiscard]] static System* particleWithFile(const char* file)
    {
        return ztCreate<System>(&System::initWithFile, file);
    }
    // Why the renderer cannot show the present settings (sizes, spin), or null when it can;
    // the definition loader refuses such files instead of tripping the setters' assertions.
    virtual const char* unsupportedSettings() const { return nullptr; }

    // --- Control ---
    void stopSystem();
    void resetSystem();
    bool isFull() const { return particleCount_ == totalParticles_; }
    bool addParticle();
    void initParticle(sZTParticle* particle);
    // The scheduled per-frame step (priority 1, after the action manager).
    void update(float dt) override;

    // --- Renderer hooks: called with particleIdx at the particle's index, then once after ---
    virtual void updateQuadWithParticle(sZTParticle* particle, CGPoint position);
    virtual void postStep();

    // --- Properties ---
    bool active() const { return active_; }
    float duration() const { return duration_; }
    void setDuration(float v) { duration_ = v; }
    float elapsed() const { return elapsed_; }
    CGPoint centerOfGravity() const { return centerOfGravity_; }
    void setCenterOfGravity(CGPoint v) { centerOfGravity_ = v; }
    CGPoint posVar() const { return posVar_; }
    void setPosVar(CGPoint v) { posVar_ = v; }
    float life() const { return life_; }
    void setLife(float v) { life_ = v; }
    float lifeVar() const { return lifeVar_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float angle() const { return angle_; }
    void setAngle(float v) { angle_ = v; }
    float angleVar() const { return angleVar_; }
    void setAngleVar(float v) { angleVar_ = v; }

    // Gravity mode only (asserted).
    CGPoint gravity() const;
    void setGravity(CGPoint v);
    float speed() const;
    void setSpeed(float v);
    float speedVar() const;
    void setSpeedVar(float v);
    float tangentialAccel() const;
    void setTangentialAccel(float v);
    float tangentialAccelVar() const;
    void setTangentialAccelVar(float v);
    float radialAccel() const;
    void setRadialAccel(float v);
    float radialAccelVar() const;
    void setRadialAccelVar(float v);

    // Radius mode only (asserted).
    float startRadius() const;
    void setStartRadius(float v);
    float startRadiusVar() const;
    void setStartRadiusVar(float v);
    float endRadius() const;
    void setEndRadius(float v);
    float endRadiusVar() const;
    void setEndRadiusVar(float v);
    float rotatePerSecond() const;
    void setRotatePerSecond(float v);
    float rotatePerSecondVar() const;
    void setRotatePerSecondVar(float v);

    float startSize() const { return startSize_; }
    virtual void setStartSize(float v) { startSize_ = v; }
    float startSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float endSize() const { return endSize_; }
    virtual void setEndSize(float v) { endSize_ = v; }
    float endSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    ztColor4F startColor() const { return startColor_; }
    void setStartColor(ztColor4F v) { startColor_ = v; }
    ztColor4F startColorVar() const { return startColorVar_; }
    void setStartColorVar(ztColor4F v) { startColorVar_ = v; }
    ztColor4F endColor() const { return endColor_; }
    void setEndColor(ztColor4F v) { endColor_ = v; }
    ztColor4F endColorVar() const { return endColorVar_; }
    void setEndColorVar(ztColor4F v) { endColorVar_ = v; }
    float startSpin() const { return startSpin_; }
    virtual void setStartSpin(float v) { startSpin_ = v; }
    float startSpinVar() const { return startSpinVar_; }
    virtual void setStartSpinVar(float v) { startSpinVar_ = v; }
    float endSpin() const { return endSpin_; }
    virtual void setEndSpin(float v) { endSpin_ = v; }
    float endSpinVar() const { return endSpinVar_; }
    virtual void setEndSpinVar(float v) { endSpinVar_ = v; }
    float emissionRate() const { return emissionRate_; }
    void setEmissionRate(float v) { emissionRate_ = v; }
    int totalParticles() const { return totalParticles_; }
    // The array is never reallocated: a limit above the allocated capacity is clamped to it.
    void setTotalParticles(int count);
    int particleCount() const { return particleCount_; }
    int particleIdx() const { return particleIdx_; }
    // The records, live ones packed at the front.
    const sZTParticle* particles() const { return particles_; }

    ZTTexture2D* texture() const override { return texture_; }
    void setTexture(ZTTexture2D* texture) override;
    ztBlendFunc blendFunc() const override { return blendFunc_; }
    void setBlendFunc(ztBlendFunc blendFunc) override { blendFunc_ = blendFunc; }
    bool blendAdditive() const;
    void setBlendAdditive(bool additive);
    ZTParticlePositionType positionType() const { return positionType_; }
    void setPositionType(ZTParticlePositionType type) { positionType_ = type; }
    bool autoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    ZTParticleEmitterMode emitterMode() const { return emitterMode_; }
    void setEmitterMode(ZTParticleEmitterMode mode) { emitterMode_ = mode; }

protected:
    bool active_ = false;
    float duration_ = 0;
    float elapsed_ = 0;
    CGPoint centerOfGravity_;
    CGPoint posVar_;
    float angle_ = 0;
    float angleVar_ = 0;
    ZTParticleEmitterMode emitterMode_ = kZTParticleModeGravity;
    struct GravityMode {
        CGPoint gravity;
        float speed = 0, speedVar = 0;
        float tangentialAccel = 0, tangentialAccelVar = 0;
        float radialAccel = 0, radialAccelVar = 0;
    };
    struct RadiusMode {
        float startRadius = 0, startRadiusVar = 0;
        float endRadius = 0, endRadiusVar = 0;
        float rotatePerSecond = 0, rotatePerSecondVar = 0;
    };
    // The two records share storage: the emitter mode says which one is meant.
    union Mode {
        Mode() : A() {}
        GravityMode A;
        RadiusMode B;
    } mode_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float life_ = 0, lifeVar_ = 0;
    ztColor4F startColor_, startColorVar_, endColor_, endColorVar_;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    sZTParticle* particles_ = nullptr;
    int totalParticles_ = 0;
    int particleCount_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    Ref<ZTTexture2D> texture_;
    ztBlendFunc blendFunc_;
    ZTParticlePositionType positionType_ = kZTParticlePositionFree;
    bool autoRemoveOnFinish_ = false;
    int particleIdx_ = 0;
    // What initWithTotalParticles allocated; the emission limit never exceeds it.
    int allocatedParticles_ = 0;

    // Renderers: sets the blend function when it is not the default; true when it did, so
    // the default is put back after the draw.
    bool applyBlendFunc() const;
    static void restoreBlendFunc(bool changed);

private:
    GravityMode& gravityMode();
    const GravityMode& gravityMode() const;
    RadiusMode& radiusMode();
    const RadiusMode& radiusMode() const;
};
