// Particles as textured, coloured, rotatable squares: two indexed triangles each, all drawn
// in one call from one dynamic vertex buffer. The base of every preset emitter.
#pragma once

#include <GLES/gl.h>

#include "ZTParticleSystem.h"
#include "ZTParticleVertexBuffer.h"

class ZTSpriteFrame;

class ZTQuadParticleSystem : public ZTParticleSystem {
public:
    [[nodiscard]] bool initWithTotalParticles(int count) override;

    // The whole GL texture, padding included. None releases the texture and keeps the
    // texture coordinates.
    void setTexture(ZTTexture2D* texture) override;
    // A rectangle of the texture in pixels, for every particle.
    void setTexture(ZTTexture2D* texture, CGRect rect);
    // Normalised texture coordinates (v runs down the picture) written into every quad.
    void initTexCoordsWithRect(CGRect rect);
    void initIndices();
    // The frame's texture, whole (its rectangle is not applied); frames with an offset are
    // not supported.
    void setDisplayFrame(ZTSpriteFrame* frame);

    void updateQuadWithParticle(sZTParticle* particle, CGPoint position) override;
    void postStep() override;
    void draw() override;

    const ztV2F_C4F_T2F_Quad* quads() const { return quads_.entries(); }
    const GLushort* indices() const { return indices_; }
    GLuint quadsID() const { return quads_.name(); }

    ~ZTQuadParticleSystem() override;

protected:
    ZTParticleVertexBuffer<ztV2F_C4F_T2F_Quad> quads_;
    GLushort* indices_ = nullptr;
};
