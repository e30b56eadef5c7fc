// Quad particles: geometry, indices, texture coordinates and what a player sees.
#include <gtest/gtest.h>

#include "ParticleTestSupport.h"
#include "ZTAutoreleasePool.h"
#include "ZTQuadParticleSystem.h"
#include "ZTSpriteFrame.h"

namespace {

using namespace particletest;

using ZTQuadParticleSystemTest = ParticleRendererTest<ZTQuadParticleSystem>;

// Checks only the position, within 1e-4, as the quads are computed in float.
void expectVertex(const ztV2F_C4F_T2F& v, float x, float y)
{
    EXPECT_NEAR(v.vertices.x, x, 1e-4);
    EXPECT_NEAR(v.vertices.y, y, 1e-4);
}

// Size 10 puts each corner 5 from the centre on both axes, and all four corners carry the
// particle's colour.
TEST_F(ZTQuadParticleSystemTest, AnUnturnedParticleIsASquareOfItsSizeAroundItsPosition)
{
    ZTQuadParticleSystem* s = make();
    still(s, {100, 100}, 10, {0.25f, 0.5f, 0.75f, 1});
    ASSERT_TRUE(s->addParticle());
    s->update(0.01f);
    const ztV2F_C4F_T2F_Quad& q = s->quads()[0];
    expectVertex(q.bl, 95, 95);
    expectVertex(q.br, 105, 95);
    expectVertex(q.tl, 95, 105);
    expectVertex(q.tr, 105, 105);
    for (const ztV2F_C4F_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) EXPECT_EQ(v->colors, (ztColor4F{0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(ZTQuadParticleSystemTest, RotationNinetyTurnsTheCornersClockwise)
{
    ZTQuadParticleSystem* s = make();
    still(s, {100, 100}, 10);
    // Equal start and end spin keep the rotation at 90 ° for the whole life.
    s->setStartSpin(90);
    s->setEndSpin(90);
    ASSERT_TRUE(s->addParticle());
    s->update(0.01f);
    const ztV2F_C4F_T2F_Quad& q = s->quads()[0];
    // Bottom-left goes to the top-left, top-left to the top-right, and so on round.
    expectVertex(q.bl, 95, 105);
    expectVertex(q.tl, 105, 105);
    expectVertex(q.tr, 105, 95);
    expectVertex(q.br, 95, 95);
}

// Quad k uses vertices 4k to 4k+3 as triangles (4k, 4k+1, 4k+2) and (4k+3, 4k+2, 4k+1); i[17] is
// the last index of quad 2, 4·2 + 1 = 9. For the largest capacity, index 6N − 3 is 4(N − 1) + 3 =
// 65535.
TEST_F(ZTQuadParticleSystemTest, IndicesMakeTwoTrianglesPerQuad)
{
    ZTQuadParticleSystem* s = make(3);
    const GLushort* i = s->indices();
    EXPECT_EQ(std::vector<GLushort>(i, i + 6), (std::vector<GLushort>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(std::vector<GLushort>(i + 6, i + 12), (std::vector<GLushort>{4, 5, 6, 7, 6, 5}));
    EXPECT_EQ(i[17], 9);
    // The largest capacity still addresses its last vertex.
    ZTQuadParticleSystem* big = make(kZTParticleMaxCapacity);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->indices()[6 * kZTParticleMaxCapacity - 3], 65535);
}

// Before any texture, every quad spans the whole 0–1 range, with v = 1 at the bottom and 0 at the
// top. The rectangle x 16, width 16 on a 64-wide texture maps to u 0.25 to 0.5, and its full
// height of 32 keeps v from 0 to 1.
TEST_F(ZTQuadParticleSystemTest, TextureRectanglesBecomeCoordinatesOfEveryQuad)
{
    ZTQuadParticleSystem* s = make(2);
    EXPECT_EQ(s->quads()[1].bl.texCoords.v, 1);
    EXPECT_EQ(s->quads()[1].tr.texCoords.u, 1);
    EXPECT_EQ(s->quads()[1].tr.texCoords.v, 0);

    Ref<ZTTexture2D> texture = whiteTexture(64, 32);
    s->setTexture(texture, {{16, 0}, {16, 32}});
    for (int k = 0; k < 2; ++k) {
        const ztV2F_C4F_T2F_Quad& q = s->quads()[k];
        EXPECT_EQ(q.bl.texCoords.u, 0.25f);
        EXPECT_EQ(q.bl.texCoords.v, 1);
        EXPECT_EQ(q.br.texCoords.u, 0.5f);
        EXPECT_EQ(q.tl.texCoords.v, 0);
        EXPECT_EQ(q.tr.texCoords.u, 0.5f);
    }
    EXPECT_EQ(s->texture(), texture.get());
    // Not premultiplied: the default blend becomes source-alpha blending.
    EXPECT_EQ(s->blendFunc(), (ztBlendFunc{770, 771}));
}

// Setting the texture already held takes no extra reference and keeps a blend set by hand, but the
// new rectangle still applies: 32 / 64 gives u 0.5.
TEST_F(ZTQuadParticleSystemTest, TheSameTextureAgainKeepsBlendAndReferenceButRewritesCoordinates)
{
    ZTQuadParticleSystem* s = make(1);
    Ref<ZTTexture2D> texture = whiteTexture(64, 32);
    s->setTexture(texture);
    s->setBlendFunc({1, 1});
    const uint32_t references = texture->retainCount();
    s->setTexture(texture, {{0, 0}, {32, 32}});
    EXPECT_EQ(texture->retainCount(), references);
    EXPECT_EQ(s->blendFunc(), (ztBlendFunc{1, 1}));
    EXPECT_EQ(s->quads()[0].br.texCoords.u, 0.5f);
}

// Clearing the texture gives up exactly one reference and keeps the coordinates from the 8-wide
// rectangle on a 16-wide texture (u 0.5); a rectangle passed with a null texture changes nothing
// either.
TEST_F(ZTQuadParticleSystemTest, SettingNoTextureReleasesItAndKeepsTheCoordinates)
{
    ZTQuadParticleSystem* s = make(1);
    Ref<ZTTexture2D> texture = whiteTexture(16, 16);
    s->setTexture(texture, {{0, 0}, {8, 8}});
    const uint32_t references = texture->retainCount();
    s->setTexture(nullptr);
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(texture->retainCount(), references - 1);
    EXPECT_EQ(s->quads()[0].tr.texCoords.u, 0.5f);
    s->setTexture(nullptr, {{0, 0}, {1, 1}});
    EXPECT_EQ(s->texture(), nullptr);
}

// A frame on the texture already held leaves u at 0.5 rather than 4 / 16; a frame on another
// texture switches to it and maps the whole texture, u 1, ignoring the frame's rectangle. A frame
// with an offset aborts.
TEST_F(ZTQuadParticleSystemTest, ADisplayFrameGivesItsWholeTextureAndMayNotHaveAnOffset)
{
    ZTQuadParticleSystem* s = make(1);
    Ref<ZTTexture2D> first = whiteTexture(16, 16);
    Ref<ZTTexture2D> second = whiteTexture(32, 32);
    s->setTexture(first, {{0, 0}, {8, 8}});
    s->setDisplayFrame(ZTSpriteFrame::frameWithTexture(first, {{0, 0}, {4, 4}}, CGPointZero));
    // Same texture: nothing changes, the frame's rectangle included.
    EXPECT_EQ(s->quads()[0].tr.texCoords.u, 0.5f);
    s->setDisplayFrame(ZTSpriteFrame::frameWithTexture(second, {{0, 0}, {4, 4}}, CGPointZero));
    EXPECT_EQ(s->texture(), second.get());
    EXPECT_EQ(s->quads()[0].tr.texCoords.u, 1);
    ZTSpriteFrame* shifted = ZTSpriteFrame::frameWithTexture(first, {{0, 0}, {4, 4}}, {1, 0});
    EXPECT_DEATH(s->setDisplayFrame(shifted), "QuadParticle only supports SpriteFrames with no offsets");
}

// The centre of gravity set between the two adds places the second particle at (44, 16). With size
// 10, (26, 40), 6 to the right of the first centre, and (32, 28), between them, stay clear.
TEST_F(ZTQuadParticleSystemTest, ABurstIsSeenWhereItsParticlesAre)
{
    ZTQuadParticleSystem* s = make(8);
    Ref<ZTTexture2D> texture = whiteTexture();
    s->setTexture(texture);
    still(s, {20, 40}, 10, {1, 0, 0, 1});
    ASSERT_TRUE(s->addParticle());
    s->setCenterOfGravity({44, 16});
    ASSERT_TRUE(s->addParticle());
    s->update(0.01f);
    s->draw();
    EXPECT_EQ(gl->readPixel(20, 40), (ztColor4B{255, 0, 0, 255}));
    EXPECT_EQ(gl->readPixel(44, 16), (ztColor4B{255, 0, 0, 255}));
    EXPECT_EQ(gl->readPixel(32, 28), (ztColor4B{0, 0, 0, 0}));
    EXPECT_EQ(gl->readPixel(26, 40), (ztColor4B{0, 0, 0, 0}));
    // The blend function it set is put back.
    EXPECT_EQ(blendParameter(GL_BLEND_SRC), GL_ONE);
    EXPECT_EQ(blendParameter(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
}

// Two opaque red particles of 0.5 overlap: blended normally the upper one covers the lower, giving
// about 128, while additively they sum to 255. gl->reset clears the target between rounds.
TEST_F(ZTQuadParticleSystemTest, AdditiveParticlesAddUpWhereTheyOverlap)
{
    for (bool additive : {false, true}) {
        gl->reset();
        ZTQuadParticleSystem* s = make(2);
        s->setTexture(whiteTexture().get());
        s->setBlendAdditive(additive);
        still(s, {32, 32}, 8, {0.5f, 0, 0, 1});
        ASSERT_TRUE(s->addParticle());
        ASSERT_TRUE(s->addParticle());
        s->update(0.01f);
        s->draw();
        EXPECT_NEAR(gl->readPixel(32, 32).r, additive ? 255 : 128, 2) << "additive " << additive;
        s->cleanup();
    }
}

// No particle is added, so the update leaves none live and the draw leaves the pixel clear.
TEST_F(ZTQuadParticleSystemTest, NoLiveParticlesDrawNothing)
{
    ZTQuadParticleSystem* s = make(2);
    s->setTexture(whiteTexture().get());
    still(s, {32, 32}, 8);
    s->update(0.01f);
    s->draw();
    EXPECT_EQ(gl->readPixel(32, 32), (ztColor4B{0, 0, 0, 0}));
}

}  // namespace
