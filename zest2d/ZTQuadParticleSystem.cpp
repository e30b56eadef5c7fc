/*
 * Draws particles as textured quads. Each particle has four vertices in a dynamic vertex buffer
 * and six indices in a client-side array built once at init. updateQuadWithParticle fills the slot
 * at particleIdx_ with colour and rotated corners, postStep uploads particleCount_ quads, and draw
 * renders particleIdx_ quads with glDrawElements. Texture coordinates are written into every quad
 * when the texture or rectangle changes, not at each step.
 */
#include "ZTQuadParticleSystem.h"

#include <cmath>
#include <cstddef>

#include "ZTMacros.h"
#include "ZTSpriteFrame.h"

ZTQuadParticleSystem::~ZTQuadParticleSystem() { delete[] indices_; }

bool ZTQuadParticleSystem::initWithTotalParticles(int count)
{
    if (!ZTParticleSystem::initWithTotalParticles(count)) return false;
    // Six indices per particle, for two triangles; the quad buffer is sized from the same count.
    indices_ = new (std::nothrow) GLushort[size_t(count) * 6];
    if (!indices_ || !quads_.allocate(size_t(count))) {
        ZTLOG("Particle system: not enough memory");
        // The base initialiser scheduled the update, which holds the system.
        unscheduleUpdate();
        return false;
    }
    // Until a texture is set, every quad samples the whole unit rectangle.
    initTexCoordsWithRect({{0, 0}, {1, 1}});
    initIndices();
    return true;
}

void ZTQuadParticleSystem::initIndices()
{
    for (int k = 0; k < allocatedParticles_; ++k) {
        const GLushort a = GLushort(4 * k);
        GLushort* i = &indices_[6 * k];
        // Triangles bl-br-tl and tr-tl-br.
        i[0] = a;
        i[1] = GLushort(a + 1);
        i[2] = GLushort(a + 2);
        i[3] = GLushort(a + 3);
        i[4] = GLushort(a + 2);
        i[5] = GLushort(a + 1);
    }
}

void ZTQuadParticleSystem::initTexCoordsWithRect(CGRect r)
{
    const float left = r.origin.x, right = r.origin.x + r.size.width;
    // top comes from the origin, so v grows down the picture.
    const float top = r.origin.y, bottom = r.origin.y + r.size.height;
    ztV2F_C4F_T2F_Quad* quads = quads_.entries();
    for (int k = 0; k < allocatedParticles_; ++k) {
        quads[k].bl.texCoords = {left, bottom};
        quads[k].br.texCoords = {right, bottom};
        quads[k].tl.texCoords = {left, top};
        quads[k].tr.texCoords = {right, top};
    }
}

void ZTQuadParticleSystem::setTexture(ZTTexture2D* texture)
{
    if (!texture) {
        ZTParticleSystem::setTexture(nullptr);
        return;
    }
    // The overload divides this pixel size by itself, which gives the unit rectangle.
    setTexture(texture, {{0, 0}, {float(texture->pixelsWide()), float(texture->pixelsHigh())}});
}

void ZTQuadParticleSystem::setTexture(ZTTexture2D* texture, CGRect rect)
{
    if (!texture) {
        ZTParticleSystem::setTexture(nullptr);
        return;
    }
    // The base setter runs only for a different GL texture; the coordinates are rewritten either
    // way.
    if (!texture_ || texture->name() != texture_->name()) ZTParticleSystem::setTexture(texture);
    const float wide = float(texture->pixelsWide()), high = float(texture->pixelsHigh());
    // Converts pixels to fractions: rect (32, 0, 32, 32) on a 128 × 64 texture gives (0.25, 0,
    // 0.25, 0.5).
    initTexCoordsWithRect({{rect.origin.x / wide, rect.origin.y / high}, {rect.size.width / wide, rect.size.height / high}});
}

void ZTQuadParticleSystem::setDisplayFrame(ZTSpriteFrame* frame)
{
    ZTAssert(frame->offset() == CGPointZero, "QuadParticle only supports SpriteFrames with no offsets");
    // A frame on the current texture changes nothing; otherwise the whole new texture replaces the
    // coordinates.
    if (!texture_ || !frame->texture() || frame->texture()->name() != texture_->name()) setTexture(frame->texture());
}

void ZTQuadParticleSystem::updateQuadWithParticle(sZTParticle* p, CGPoint position)
{
    ztV2F_C4F_T2F_Quad& quad = quads_.entries()[particleIdx_];
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = p->color;

    const float h = p->size / 2;
    const float x = position.x, y = position.y;
    // Unrotated particles skip the trigonometry: size 10 at (100, 100) gives bl (95, 95) and tr
    // (105, 105).
    if (p->rotation == 0) {
        quad.bl.vertices = {x - h, y - h};
        quad.br.vertices = {x + h, y - h};
        quad.tl.vertices = {x - h, y + h};
        quad.tr.vertices = {x + h, y + h};
        return;
    }
    // A positive rotation turns the quad clockwise on screen.
    const float r = -p->rotation * kZTParticleDegreesToRadians;
    const float c = std::cos(r), s = std::sin(r);
    // At rotation 90 degrees, the corner (h, h) lands at (x + h, y − h), where br was.
    const auto corner = [&](float dx, float dy) { return ztVertex2F{x + dx * c - dy * s, y + dx * s + dy * c}; };
    quad.bl.vertices = corner(-h, -h);
    quad.br.vertices = corner(h, -h);
    quad.tl.vertices = corner(-h, h);
    quad.tr.vertices = corner(h, h);
}

void ZTQuadParticleSystem::postStep() { quads_.upload(size_t(particleCount_)); }

void ZTQuadParticleSystem::draw()
{
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);
    glBindBuffer(GL_ARRAY_BUFFER, quads_.name());
    constexpr GLsizei stride = sizeof(ztV2F_C4F_T2F);
    glVertexPointer(2, GL_FLOAT, stride, reinterpret_cast<const GLvoid*>(offsetof(ztV2F_C4F_T2F, vertices)));
    glColorPointer(4, GL_FLOAT, stride, reinterpret_cast<const GLvoid*>(offsetof(ztV2F_C4F_T2F, colors)));
    glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const GLvoid*>(offsetof(ztV2F_C4F_T2F, texCoords)));

    const bool blendChanged = applyBlendFunc();
    // Logs when the number of quads written this step differs from the live particle count.
    if (particleIdx_ != particleCount_) ztLog("pd:%d, pc:%d", particleIdx_, particleCount_);
    // Vertices come from the bound buffer, and indices from client memory.
    glDrawElements(GL_TRIANGLES, GLsizei(particleIdx_ * 6), GL_UNSIGNED_SHORT, indices_);
    restoreBlendFunc(blendChanged);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
