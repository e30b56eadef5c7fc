/*
 * Tests ZTTextureAtlas against a live GL context: a fixed-capacity array of textured quads with a
 * matching index array. Every atlas here is built on the 2 × 2 texture made in SetUp. Quads are
 * told apart by the x of their bottom-left vertex, which tags() reads back in order up to
 * totalQuads. The tests cover placing, moving and removing quads, resizing, drawing, aborting
 * index checks, and building from a file through the shared texture cache, which TearDown purges.
 */
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "TextureTestGL.h"
#include "ZTAutoreleasePool.h"
#include "ZTTextureAtlas.h"
#include "ZTTextureCache.h"

using namespace testpics;

namespace {

// A quad at (x, y, w, h) on screen showing texture coordinates (s0, t0)-(s1, t1), t0 at the top.
ztV3F_C4B_T2F_Quad makeQuad(float x, float y, float w, float h, float s0, float t0, float s1, float t1,
                            ztColor4B color = {255, 255, 255, 255})
{
    ztV3F_C4B_T2F_Quad q;
    // Bottom vertices take t1 and top vertices t0, so t0 shows at the top of the quad on screen.
    q.bl = {{x, y, 0}, color, {s0, t1}};
    q.br = {{x + w, y, 0}, color, {s1, t1}};
    q.tl = {{x, y + h, 0}, color, {s0, t0}};
    q.tr = {{x + w, y + h, 0}, color, {s1, t0}};
    return q;
}

// A quad told apart by its first coordinate.
ztV3F_C4B_T2F_Quad tagged(float tag) { return makeQuad(tag, 0, 1, 1, 0, 0, 1, 1); }

std::vector<float> tags(const ZTTextureAtlas& atlas)
{
    std::vector<float> result;
    // Reads only up to totalQuads, so quads past the end do not appear.
    for (uint32_t i = 0; i < atlas.totalQuads(); ++i) result.push_back(atlas.quads()[i].bl.vertices.x);
    return result;
}

class TextureAtlasTest : public TextureTestGL {
protected:
    void SetUp() override
    {
        TextureTestGL::SetUp();
        // 2 × 2: red, green / blue, white.
        auto image = makeImage(2, 2, false, [](uint32_t x, uint32_t y) {
            return y == 0 ? (x == 0 ? RGBA{255, 0, 0, 255} : RGBA{0, 255, 0, 255})
                          : (x == 0 ? RGBA{0, 0, 255, 255} : RGBA{255, 255, 255, 255});
        });
        texture = ztMake<ZTTexture2D>(&ZTTexture2D::initWithImage, image.get());
        ASSERT_TRUE(texture);
        // Nearest filtering so each texel of the 2 × 2 texture fills a solid block when drawn.
        texture->setAliasTexParameters();
    }
    void TearDown() override { ZTTextureCache::purgeSharedTextureCache(); }

    Ref<ZTTextureAtlas> atlasOf(uint32_t capacity)
    {
        return ztMake<ZTTextureAtlas>(&ZTTextureAtlas::initWithTexture, texture.get(), capacity);
    }
    Ref<ZTTextureAtlas> atlasWith(std::initializer_list<float> quadTags, uint32_t capacity = 10)
    {
        Ref<ZTTextureAtlas> atlas = atlasOf(capacity);
        uint32_t i = 0;
        // Consecutive updates from index 0 fill the atlas in order, so totalQuads ends equal to
        // the number of tags.
        for (float tag : quadTags) atlas->updateQuad(tagged(tag), i++);
        return atlas;
    }

    Ref<ZTTexture2D> texture;
};

TEST_F(TextureAtlasTest, StartsEmptyWithZeroedQuadsAndTheIndexPattern)
{
    Ref<ZTTextureAtlas> atlas = atlasOf(3);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->capacity(), 3u);
    EXPECT_EQ(atlas->totalQuads(), 0u);
    EXPECT_EQ(atlas->texture(), texture.get());
    const auto* bytes = reinterpret_cast<const uint8_t*>(atlas->quads());
    // All capacity quads start as zero bytes, not only the ones in use.
    EXPECT_TRUE(std::all_of(bytes, bytes + 3 * sizeof(ztV3F_C4B_T2F_Quad), [](uint8_t b) { return b == 0; }));
    const std::vector<GLushort> indices(atlas->indices(), atlas->indices() + 18);
    // Quad i uses vertices 4i to 4i + 3 as two triangles: 4i, 4i+1, 4i+2 and 4i+3, 4i+2, 4i+1.
    EXPECT_EQ(indices, (std::vector<GLushort>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5, 8, 9, 10, 11, 10, 9}));
    EXPECT_EQ(atlas->description(),
              ztFormat("<ZTTextureAtlas = %08X | totalQuads =  0>", unsigned(reinterpret_cast<uintptr_t>(atlas.get()))));
}

TEST_F(TextureAtlasTest, UpdateAndInsertPlaceQuads)
{
    Ref<ZTTextureAtlas> atlas = atlasOf(10);
    // Updating index 5 of an empty atlas raises totalQuads to 6, not 1.
    atlas->updateQuad(tagged(7), 5);
    EXPECT_EQ(atlas->totalQuads(), 6u);
    EXPECT_EQ(atlas->quads()[5].bl.vertices.x, 7);

    atlas = atlasWith({1, 2, 3});
    // Insertion shifts the later quads up by one.
    atlas->insertQuad(tagged(9), 0);
    EXPECT_EQ(tags(*atlas), (std::vector<float>{9, 1, 2, 3}));
    atlas->insertQuad(tagged(8), 4);  // at the end
    EXPECT_EQ(tags(*atlas), (std::vector<float>{9, 1, 2, 3, 8}));
}

TEST_F(TextureAtlasTest, MovingAndRemovingKeepQuadsPacked)
{
    struct Case {
        uint32_t from, to;
        std::vector<float> expected;
    } cases[] = {{0, 2, {2, 3, 1}}, {2, 0, {3, 1, 2}}, {1, 1, {1, 2, 3}}, {0, 1, {2, 1, 3}}};
    // A move takes the quad out and puts it at the target index, shifting those between: 0 → 2
    // turns 1, 2, 3 into 2, 3, 1, and a move onto itself changes nothing.
    for (const Case& c : cases) {
        Ref<ZTTextureAtlas> atlas = atlasWith({1, 2, 3});
        atlas->insertQuadFromIndex(c.from, c.to);
        EXPECT_EQ(tags(*atlas), c.expected) << c.from << " -> " << c.to;
    }
    Ref<ZTTextureAtlas> atlas = atlasWith({1, 2, 3, 4});
    // Removing closes the gap, whether at the end or at the front.
    atlas->removeQuadAtIndex(3);
    EXPECT_EQ(tags(*atlas), (std::vector<float>{1, 2, 3}));
    atlas->removeQuadAtIndex(0);
    EXPECT_EQ(tags(*atlas), (std::vector<float>{2, 3}));
    atlas->removeAllQuads();
    EXPECT_EQ(atlas->totalQuads(), 0u);
}

TEST_F(TextureAtlasTest, ResizingKeepsContentsAndSurvivesZero)
{
    Ref<ZTTextureAtlas> atlas = atlasWith({1, 2, 3, 4, 5});
    EXPECT_TRUE(atlas->resizeCapacity(10));  // same: nothing changes
    // Shrinking below totalQuads keeps the first three quads and drops the rest.
    EXPECT_TRUE(atlas->resizeCapacity(3));
    EXPECT_EQ(atlas->capacity(), 3u);
    EXPECT_EQ(tags(*atlas), (std::vector<float>{1, 2, 3}));
    EXPECT_TRUE(atlas->resizeCapacity(40));
    EXPECT_EQ(tags(*atlas), (std::vector<float>{1, 2, 3}));
    // The index pattern is rebuilt for the larger capacity: quad 39's last index is 39 × 4 + 1 =
    // 157.
    EXPECT_EQ(atlas->indices()[39 * 6 + 5], 39 * 4 + 1);
    // Zero capacity is accepted; drawing then must raise no GL error, and the atlas can grow again
    // afterwards.
    EXPECT_TRUE(atlas->resizeCapacity(0));
    EXPECT_EQ(atlas->capacity(), 0u);
    EXPECT_EQ(atlas->totalQuads(), 0u);
    atlas->drawQuads();
    EXPECT_TRUE(atlas->resizeCapacity(2));
    atlas->updateQuad(tagged(6), 1);
    EXPECT_EQ(atlas->totalQuads(), 2u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureAtlasTest, SetQuadsCopiesAndLeavesTheCallerItsArray)
{
    Ref<ZTTextureAtlas> atlas = atlasWith({1, 2}, 2);
    auto* mine = new ztV3F_C4B_T2F_Quad[2]{tagged(8), tagged(9)};
    // The atlas copies the quads: the caller changes and frees its array afterwards, and the atlas
    // still holds 8, 9.
    atlas->setQuads(mine);
    mine[0] = tagged(0);
    delete[] mine;
    EXPECT_EQ(tags(*atlas), (std::vector<float>{8, 9}));
}

TEST_F(TextureAtlasTest, DrawsItsQuadsInOneCall)
{
    // The quads carry per-vertex colours, so the colour array is enabled for the draw and disabled
    // after it.
    glEnableClientState(GL_COLOR_ARRAY);
    Ref<ZTTextureAtlas> atlas = atlasOf(4);
    // The whole picture, then only its top-right texel tinted half red, then a stale quad.
    atlas->updateQuad(makeQuad(10, 10, 20, 20, 0, 0, 1, 1), 0);
    // Shows only texels with s from 0.5 to 1 and t from 0 to 0.5, the top-right green one;
    // multiplied by the red tint, it comes out black.
    atlas->updateQuad(makeQuad(50, 10, 10, 10, 0.5f, 0, 1, 0.5f, {255, 0, 0, 255}), 1);
    atlas->updateQuad(makeQuad(80, 80, 10, 10, 0, 0, 1, 1), 2);
    // Removing the last quad lowers totalQuads, so drawQuads leaves it out.
    atlas->removeQuadAtIndex(2);
    atlas->drawQuads();
    glDisableClientState(GL_COLOR_ARRAY);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(pixelAt(12, 28), (ztColor4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(28, 28), (ztColor4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(12, 12), (ztColor4B{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(28, 12), (ztColor4B{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(55, 15), (ztColor4B{0, 0, 0, 255}));  // green × red tint
    EXPECT_EQ(pixelAt(85, 85), (ztColor4B{0, 0, 0, 255}));  // removed: not drawn

    clear(0, 0, 0, 1);
    // Drawing zero quads leaves the cleared screen and raises no GL error.
    atlas->drawNumberOfQuads(0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(pixelAt(12, 28), (ztColor4B{0, 0, 0, 255}));
}

TEST_F(TextureAtlasTest, IndexErrorsAreProgrammingErrors)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Capacity 4 holding 2 quads: updates may use any index below capacity and inserts any index
    // up to totalQuads, but moves and removals only indices below totalQuads.
    Ref<ZTTextureAtlas> atlas = atlasWith({1, 2}, 4);
    EXPECT_DEATH(atlas->updateQuad(tagged(1), 4), "updateQuadWithTexture: Invalid index");
    EXPECT_DEATH(atlas->insertQuad(tagged(1), 3), "insertQuadWithTexture: Invalid index");  // above totalQuads
    EXPECT_DEATH(atlas->insertQuadFromIndex(0, 2), "insertQuadFromIndex:atIndex: Invalid index");
    EXPECT_DEATH(atlas->insertQuadFromIndex(2, 0), "insertQuadFromIndex:atIndex: Invalid index");
    EXPECT_DEATH(atlas->removeQuadAtIndex(2), "removeQuadAtIndex: Invalid index");
    // 5 exceeds both the capacity of 4 and the 2 quads held.
    EXPECT_DEATH(atlas->drawNumberOfQuads(5), "drawNumberOfQuads: more quads than the atlas holds");
    Ref<ZTTextureAtlas> full = atlasWith({1, 2}, 2);
    // Inserting into a full atlas aborts even at an index that is otherwise valid.
    EXPECT_DEATH(full->insertQuad(tagged(1), 1), "invalid totalQuads");
}

TEST_F(TextureAtlasTest, MadeFromAFileThroughTheCache)
{
    // The pool collects the object that textureAtlasWithFile returns as a raw pointer.
    ZTAutoreleasePool pool;
    ResourceFolder folder;
    writeFile(folder.file("atlas.png"), pngOf(4, 4, false, [](uint32_t, uint32_t) { return RGBA{1, 2, 3, 255}; }));
    ZTTextureAtlas* atlas = ZTTextureAtlas::textureAtlasWithFile("atlas.png", 5);
    ASSERT_NE(atlas, nullptr);
    // The atlas texture is the same object the cache hands out for that name, so loading through
    // the cache made no second texture.
    EXPECT_EQ(atlas->texture(), ZTTextureCache::sharedTextureCache()->addImage("atlas.png"));
    testing::internal::CaptureStderr();
    // A missing file gives no atlas and a log line.
    EXPECT_EQ(ZTTextureAtlas::textureAtlasWithFile("none.png", 5), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot make a texture atlas"), std::string::npos);
}

}  // namespace
