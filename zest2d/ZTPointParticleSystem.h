// Particles as OES point sprites with a per-point size: no spin, sizes up to 64 points.
#pragma once

#include <GLES/gl.h>

#include "ZTParticleSystem.h"
#include "ZTParticleVertexBuffer.h"

// 28 bytes: position, colour, size in points.
struct ztPointSprite {
    ztVertex2F pos;
    ztColor4F colors;
    GLfloat size = 0;
};
static_assert(sizeof(ztPointSprite) == 28);

class ZTPointParticleSystem : public ZTParticleSystem {
public:
    [[nodiscard]] bool initWithTotalParticles(int count) override;

    // Spin is not supported: anything but 0 is asserted.
    void setStartSpin(float v) override;
    void setStartSpinVar(float v) override;
    void setEndSpin(float v) override;
    void setEndSpinVar(float v) override;
    // 0 .. 64 (the end size also -1), asserted.
    void setStartSize(float v) override;
    void setEndSize(float v) override;
    const char* unsupportedSettings() const override;

    void updateQuadWithParticle(sZTParticle* particle, CGPoint position) override;
    void postStep() override;
    void draw() override;

    const ztPointSprite* vertices() const { return vertices_.entries(); }
    GLuint verticesID() const { return vertices_.name(); }

protected:
    ZTParticleVertexBuffer<ztPointSprite> vertices_;
};
