/*
 * Draws particles as OES point sprites, one 28-byte entry per particle in a dynamic vertex buffer.
 * For each live particle the base system calls updateQuadWithParticle, which writes the slot at
 * particleIdx_. postStep then uploads particleCount_ entries, and draw renders the written points
 * in one call. The spin and size setters assert the limits of point sprites before passing values
 * on, and unsupportedSettings reports the same limits for values already stored.
 */
#include "ZTPointParticleSystem.h"

#include <cstddef>

#include "ZTMacros.h"

namespace {
constexpr const char* kNoSpin = "PointParticleSystem doesn't support spinning";
constexpr const char* kSizeRange = "PointParticleSystem only supports 0 <= size <= 64";
constexpr float kMaxPointSize = 64;

// Both ends are inclusive: 0 and 64 fit, 64.5 does not.
bool pointSizeFits(float v) { return v >= 0 && v <= kMaxPointSize; }
// Besides 0..64, the end size may be the sentinel kZTParticleStartSizeEqualToEndSize, which is
// accepted as it stands.
bool pointEndSizeFits(float v) { return v == kZTParticleStartSizeEqualToEndSize || pointSizeFits(v); }
}  // namespace

bool ZTPointParticleSystem::initWithTotalParticles(int count)
{
    // The base must succeed first, since the buffer is sized from the same count.
    if (!ZTParticleSystem::initWithTotalParticles(count)) return false;
    if (!vertices_.allocate(size_t(count))) {
        ZTLOG("Particle system: not enough memory");
        // The base initialiser scheduled the update, which holds the system.
        unscheduleUpdate();
        return false;
    }
    return true;
}

void ZTPointParticleSystem::setStartSpin(float v)
{
    ZTAssert(v == 0, kNoSpin);
    ZTParticleSystem::setStartSpin(v);
}
void ZTPointParticleSystem::setStartSpinVar(float v)
{
    ZTAssert(v == 0, kNoSpin);
    ZTParticleSystem::setStartSpinVar(v);
}
void ZTPointParticleSystem::setEndSpin(float v)
{
    ZTAssert(v == 0, kNoSpin);
    ZTParticleSystem::setEndSpin(v);
}
void ZTPointParticleSystem::setEndSpinVar(float v)
{
    ZTAssert(v == 0, kNoSpin);
    ZTParticleSystem::setEndSpinVar(v);
}

void ZTPointParticleSystem::setStartSize(float v)
{
    ZTAssert(pointSizeFits(v), kSizeRange);
    ZTParticleSystem::setStartSize(v);
}

void ZTPointParticleSystem::setEndSize(float v)
{
    ZTAssert(pointEndSizeFits(v), kSizeRange);
    ZTParticleSystem::setEndSize(v);
}

const char* ZTPointParticleSystem::unsupportedSettings() const
{
    if (startSpin_ != 0 || startSpinVar_ != 0 || endSpin_ != 0 || endSpinVar_ != 0) return kNoSpin;
    // Spin is checked first, so a system breaking both rules reports only the spin message.
    if (!pointSizeFits(startSize_) || !pointEndSizeFits(endSize_)) return kSizeRange;
    return nullptr;
}

void ZTPointParticleSystem::updateQuadWithParticle(sZTParticle* p, CGPoint position)
{
    ztPointSprite& point = vertices_.entries()[particleIdx_];
    point.pos = {position.x, position.y};
    point.colors = p->color;
    point.size = p->size;
}

void ZTPointParticleSystem::postStep() { vertices_.upload(size_t(particleCount_)); }

void ZTPointParticleSystem::draw()
{
    // Nothing was written this step, so no GL state is touched.
    if (particleIdx_ == 0) return;

    // Point sprites take their texture coordinates from GL_COORD_REPLACE_OES, so the per-vertex
    // texture coordinate array is switched off for this draw and switched back on at the end.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);
    glEnable(GL_POINT_SPRITE_OES);
    glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_TRUE);

    glBindBuffer(GL_ARRAY_BUFFER, vertices_.name());
    constexpr GLsizei stride = sizeof(ztPointSprite);
    // With the buffer bound, the pointer arguments are byte offsets into each ztPointSprite, not
    // addresses.
    glVertexPointer(2, GL_FLOAT, stride, reinterpret_cast<const GLvoid*>(offsetof(ztPointSprite, pos)));
    glColorPointer(4, GL_FLOAT, stride, reinterpret_cast<const GLvoid*>(offsetof(ztPointSprite, colors)));
    glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
    glPointSizePointerOES(GL_FLOAT, stride, reinterpret_cast<const GLvoid*>(offsetof(ztPointSprite, size)));

    const bool blendChanged = applyBlendFunc();
    glDrawArrays(GL_POINTS, 0, particleIdx_);
    restoreBlendFunc(blendChanged);

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_POINT_SIZE_ARRAY_OES);
    glDisable(GL_POINT_SPRITE_OES);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}
