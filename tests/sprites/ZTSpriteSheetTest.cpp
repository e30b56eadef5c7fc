// Sprites under a sheet: atlas order, index bookkeeping, growth, dirty marking and the
// sheet-space quads the sheet computes before it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SpriteTestSupport.h"
#include "ZTSprite.h"
#include "ZTSpriteSheet.h"

using namespace spritetest;

namespace {

// Every test gets a fresh sheet on a 64 × 64 white texture, which its sprites must share.
class ZTSpriteSheetTest : public SpriteTest {
protected:
    void SetUp() override { sheet = ZTSpriteSheet::spriteSheetWithTexture(whitePicture("sheet", 64, 64)); }

    // A sprite whose rectangle's x names it, so its quad can be found in the atlas.
    ZTSprite* sprite(float id, float side = 4)
    {
        // Each sprite's texture rect starts at x = id, so the id can be read back from its quad.
        return ZTSprite::spriteWithTexture(sheet->texture(), {{id, 0}, {side, side}});
    }
    // The ids of the atlas quads in atlas order.
    std::vector<float> atlasIds() const
    {
        std::vector<float> ids;
        ZTTextureAtlas* atlas = sheet->textureAtlas();
        // The top-left u times the 64-pixel texture width recovers the rect's x. For example, id 3
        // gives u = 3/64 and so 3. Rounding absorbs float error.
        for (uint32_t i = 0; i < atlas->totalQuads(); ++i) ids.push_back(std::round(atlas->quads()[i].tl.texCoords.u * 64));
        return ids;
    }
    // Descendant i must have atlas index i and its quad must be quad i.
    void expectConsistent() const
    {
        ZTArray* all = sheet->descendants();
        // This is an ASSERT so that a count mismatch stops the check before ids[i] could be read
        // past its end.
        ASSERT_EQ(all->count(), sheet->textureAtlas()->totalQuads());
        const std::vector<float> ids = atlasIds();
        for (uint32_t i = 0; i < all->count(); ++i) {
            auto* s = static_cast<ZTSprite*>(all->objectAtIndex(i));
            EXPECT_EQ(s->atlasIndex(), i);
            EXPECT_EQ(s->textureRect().origin.x, ids[i]);
        }
    }

    ZTSpriteSheet* sheet = nullptr;
};

// Atlas order follows z, not the order of addition: z −1 comes first, then 0, then 2.
TEST_F(ZTSpriteSheetTest, ChildrenTakeAtlasOrderByZ)
{
    ZTSprite* zero = sprite(1), *minus = sprite(2), *two = sprite(3);
    sheet->addChild(zero, 0);
    sheet->addChild(minus, -1);
    sheet->addChild(two, 2);
    EXPECT_EQ(minus->atlasIndex(), 0u);
    EXPECT_EQ(zero->atlasIndex(), 1u);
    EXPECT_EQ(two->atlasIndex(), 2u);
    EXPECT_EQ(atlasIds(), (std::vector<float>{2, 1, 3}));
    EXPECT_TRUE(zero->usesSpriteSheet());
    EXPECT_EQ(zero->textureAtlas(), sheet->textureAtlas());
    expectConsistent();
}

// childZ is the z the child is added with, and childIndex and parentIndex are the atlas indices
// expected afterwards.
struct NestedCase {
    const char* name;
    int32_t childZ;
    uint32_t childIndex, parentIndex;
};

class ZTSpriteSheetNestedTest : public ZTSpriteSheetTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(ZTSpriteSheetNestedTest, FirstChildOfASheetSpriteGoesBesideItsParent)
{
    // Three plain sprites take indices 0–2, so the parent lands at 3.
    for (int i = 0; i < 3; ++i) sheet->addChild(sprite(float(10 + i)));
    ZTSprite* parent = sprite(20);
    sheet->addChild(parent);
    ASSERT_EQ(parent->atlasIndex(), 3u);

    ZTSprite* child = sprite(30);
    parent->addChild(child, GetParam().childZ);
    // A negative z puts the child just before its parent, pushing the parent to 4. A positive z
    // puts the child just after it, at 4.
    EXPECT_EQ(child->atlasIndex(), GetParam().childIndex);
    EXPECT_EQ(parent->atlasIndex(), GetParam().parentIndex);
    expectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Cases, ZTSpriteSheetNestedTest,
                         ::testing::Values(NestedCase{"below", -1, 3, 4}, NestedCase{"above", 1, 4, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

// The parent gets its children before it joins any sheet, so it is not yet sheet-rendered.
TEST_F(ZTSpriteSheetTest, SpriteAddedWithChildrenBringsItsSubtreeInAtlasOrder)
{
    sheet->addChild(sprite(1));
    ZTSprite* parent = sprite(2);
    parent->addChild(sprite(3), 1);
    parent->addChild(sprite(4), -1);
    EXPECT_FALSE(parent->usesSpriteSheet());
    sheet->addChild(parent);
    // On joining, the whole subtree is laid out by z: the z −1 child (4), then the parent (2),
    // then the z 1 child (3), all after sprite 1.
    EXPECT_EQ(atlasIds(), (std::vector<float>{1, 4, 2, 3}));
    expectConsistent();
}

TEST_F(ZTSpriteSheetTest, ThirtiethSpriteGrowsTheAtlasByAThird)
{
    EXPECT_EQ(sheet->textureAtlas()->capacity(), kZTDefaultSpriteSheetCapacity);
    // Twenty-nine sprites fill the default capacity exactly.
    for (int i = 0; i < 29; ++i) sheet->addChild(sprite(float(i)));
    EXPECT_EQ(sheet->textureAtlas()->capacity(), 29u);
    sheet->addChild(sprite(29));
    // The thirtieth sprite needs room, and 40 is the 30 quads now needed plus a third.
    EXPECT_EQ(sheet->textureAtlas()->capacity(), 40u);
    expectConsistent();
}

TEST_F(ZTSpriteSheetTest, RemovingASpriteWithChildrenRemovesItsSubtreeAndRenumbers)
{
    sheet->addChild(sprite(1));
    ZTSprite* parent = sprite(2);
    sheet->addChild(parent);
    parent->addChild(sprite(3));
    parent->addChild(sprite(4));
    ZTSprite* last = sprite(5);
    sheet->addChild(last);
    // The parent and its two children hold indices 1–3, so the last sprite sits at 4.
    ASSERT_EQ(last->atlasIndex(), 4u);

    // Removing the parent takes out all three of its subtree's quads, and the later sprite slides
    // down from 4 to 1.
    sheet->removeChild(parent, true);
    EXPECT_EQ(atlasIds(), (std::vector<float>{1, 5}));
    EXPECT_EQ(last->atlasIndex(), 1u);
    EXPECT_FALSE(parent->usesSpriteSheet());
    // The removed sprite's index goes back to the not-initialised value.
    EXPECT_EQ(parent->atlasIndex(), kZTSpriteIndexNotInitialized);
    expectConsistent();

    // A sprite's own removal of a child takes its quad out too.
    ZTSprite* holder = sprite(6);
    sheet->addChild(holder);
    ZTSprite* inner = sprite(7);
    holder->addChild(inner);
    holder->removeChild(inner, true);
    EXPECT_EQ(atlasIds(), (std::vector<float>{1, 5, 6}));
    expectConsistent();
}

TEST_F(ZTSpriteSheetTest, ReorderingMovesTheQuadOnlyForANewZ)
{
    ZTSprite* a = sprite(1), *b = sprite(2);
    // The third argument gives a the tag 11, which reordering must keep.
    sheet->addChild(a, 0, 11);
    sheet->addChild(b, 1);
    // Reordering to the z it already has leaves the atlas as it was. Only the move to z 5 puts a
    // after b.
    sheet->reorderChild(a, 0);
    EXPECT_EQ(atlasIds(), (std::vector<float>{1, 2}));
    sheet->reorderChild(a, 5);
    EXPECT_EQ(atlasIds(), (std::vector<float>{2, 1}));
    EXPECT_EQ(a->tag(), 11);
    expectConsistent();
}

TEST_F(ZTSpriteSheetTest, RemovingAllChildrenEmptiesTheAtlasAndFreesTheSprites)
{
    ZTSprite* parent = sprite(1);
    sheet->addChild(parent);
    ZTSprite* child = sprite(2);
    parent->addChild(child);
    // Cleanup also detaches the grandchild, so neither sprite still reports using the sheet.
    sheet->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(sheet->textureAtlas()->totalQuads(), 0u);
    EXPECT_EQ(sheet->descendants()->count(), 0u);
    EXPECT_FALSE(parent->usesSpriteSheet());
    EXPECT_FALSE(child->usesSpriteSheet());
    // This draw runs with zero quads and asserts nothing beyond completing.
    sheet->draw();  // an empty sheet draws nothing
}

TEST_F(ZTSpriteSheetTest, DrawWritesEachDirtySpritesSheetSpaceQuad)
{
    // The 10 × 10 sprite is anchored at its centre, so at (100, 50) its quad spans x 95–105 and y
    // 45–55.
    ZTSprite* s = sprite(1, 10);
    sheet->addChild(s);
    s->setPosition({100, 50});
    // Moving marks the sprite dirty, and the sheet's draw writes the new quad and clears the mark.
    EXPECT_TRUE(s->dirty());
    sheet->draw();
    EXPECT_FALSE(s->dirty());
    const ztV3F_C4B_T2F_Quad& q = sheet->textureAtlas()->quads()[0];
    EXPECT_FLOAT_EQ(q.bl.vertices.x, 95);
    EXPECT_FLOAT_EQ(q.bl.vertices.y, 45);
    EXPECT_FLOAT_EQ(q.tr.vertices.x, 105);
    EXPECT_FLOAT_EQ(q.tr.vertices.y, 55);

    s->setRotation(90);  // clockwise: the picture's top-left corner goes to the top-right
    s->setVertexZ(3);
    sheet->draw();
    EXPECT_NEAR(q.tl.vertices.x, 105, 1e-4);
    EXPECT_NEAR(q.tl.vertices.y, 55, 1e-4);
    // The vertex z is written into every corner's z.
    EXPECT_FLOAT_EQ(q.tl.vertices.z, 3);

    // Colour of an indexed sprite goes straight into the atlas.
    s->setOpacity(0);
    EXPECT_EQ(sheet->textureAtlas()->quads()[0].tl.colors, (ztColor4B{0, 0, 0, 0}));
}

TEST_F(ZTSpriteSheetTest, InvisibleSpriteCollapsesToTheOrigin)
{
    ZTSprite* s = sprite(1, 10);
    s->setPosition({30, 30});
    sheet->addChild(s);
    s->setVisible(false);
    // Hiding the sprite keeps its quad in the atlas, but the draw collapses all four corners to
    // (0, 0, 0), so nothing shows.
    sheet->draw();
    const ztV3F_C4B_T2F_Quad& q = sheet->textureAtlas()->quads()[0];
    for (const ztV3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
        EXPECT_EQ(v->vertices.x, 0);
        EXPECT_EQ(v->vertices.y, 0);
        EXPECT_EQ(v->vertices.z, 0);
    }
}

// bits selects which parent components the child follows, and centre and side are the expected
// midpoint and edge length of its quad.
struct HonourCase {
    const char* name;
    int bits;
    CGPoint centre;
    float side;
};

class ZTSpriteSheetHonourTest : public ZTSpriteSheetTest, public ::testing::WithParamInterface<HonourCase> {};

TEST_P(ZTSpriteSheetHonourTest, ChildFollowsOnlyTheParentComponentsItHonours)
{
    // The parent is 10 × 10 at (100, 100), turned 90° and doubled, so each component visibly
    // changes the child.
    ZTSprite* parent = sprite(1, 10);
    parent->setPosition({100, 100});
    parent->setRotation(90);
    parent->setScale(2);
    sheet->addChild(parent);
    ZTSprite* child = sprite(2, 4);
    child->setPosition({8, 5});
    child->setHonorParentTransform(GetParam().bits);
    parent->addChild(child);
    sheet->draw();

    const ztV3F_C4B_T2F_Quad& q = sheet->textureAtlas()->quads()[child->atlasIndex()];
    // The midpoint of the bl–tr diagonal is the quad's centre whatever its rotation.
    const float cx = (q.bl.vertices.x + q.tr.vertices.x) / 2, cy = (q.bl.vertices.y + q.tr.vertices.y) / 2;
    EXPECT_NEAR(cx, GetParam().centre.x, 1e-3);
    EXPECT_NEAR(cy, GetParam().centre.y, 1e-3);
    // The bl–br edge length gives the side after scaling without depending on rotation.
    const float side = std::hypot(q.br.vertices.x - q.bl.vertices.x, q.br.vertices.y - q.bl.vertices.y);
    EXPECT_NEAR(side, GetParam().side, 1e-3);
}

// In the scale case, neither the parent's position nor its turn is followed: (8 − 5, 5 − 5)
// doubled gives (6, 0) from the sheet origin, and the side of 4 doubles to 8.
INSTANTIATE_TEST_SUITE_P(Cases, ZTSpriteSheetHonourTest,
                         ::testing::Values(
                             // Position only: (8, 5) − anchor (5, 5) from the parent's position.
                             HonourCase{"translate", kZTHonorParentTranslate, {103, 100}, 4},
                             // Everything: 3 right of the parent's centre, doubled, turned clockwise.
                             HonourCase{"all", kZTHonorParentAll, {100, 94}, 8},
                             HonourCase{"scale", kZTHonorParentScale, {6, 0}, 8}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ZTSpriteSheetTest, SecondMoveBeforeADrawDoesNotWalkTheChildrenAgain)
{
    ZTSprite* parent = sprite(1);
    sheet->addChild(parent);
    ZTSprite* child = sprite(2);
    parent->addChild(child);
    sheet->draw();
    ASSERT_FALSE(child->dirty());

    // The first move of the frame marks the whole subtree dirty.
    parent->setPosition({10, 10});
    EXPECT_TRUE(child->dirty());
    // The child's mark is cleared by hand so that a second marking would be visible.
    child->setDirty(false);
    parent->setPosition({20, 20});
    EXPECT_FALSE(child->dirty());  // the subtree was marked once this frame
    // The draw starts a new frame, so the next move marks the subtree again.
    sheet->draw();
    parent->setPosition({30, 30});
    EXPECT_TRUE(child->dirty());  // a new frame marks again
}

TEST_F(ZTSpriteSheetTest, TextureRectChangeMarksOnlyTheSprite)
{
    ZTSprite* s = sprite(1);
    sheet->addChild(s);
    sheet->draw();
    // A new texture rect marks the sprite dirty, and the following draw writes the rect into its
    // quad, now id 8.
    s->setTextureRect({{8, 0}, {4, 4}});
    EXPECT_TRUE(s->dirty());
    sheet->draw();
    EXPECT_EQ(atlasIds(), (std::vector<float>{8}));
}

TEST_F(ZTSpriteSheetTest, StraightAlphaTextureTurnsTheBlendToSourceAlpha)
{
    // A texture made from raw RGBA bytes is not premultiplied, unlike decoded pictures.
    Ref<ZTTexture2D> plain = ztMake<ZTTexture2D>(&ZTTexture2D::initWithData, std::vector<uint8_t>(16 * 4, 255).data(),
                                                 kZTPixelFormatRGBA8888, 4u, 4u, CGSize{4, 4});
    // A sheet on a straight-alpha texture blends by source alpha, while the sheet on a decoded
    // picture keeps the default.
    EXPECT_EQ(ZTSpriteSheet::spriteSheetWithTexture(plain)->blendFunc(), (ztBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(sheet->blendFunc(), kZTDefaultBlendFunc);
    // A sheet file that cannot be found yields no sheet.
    EXPECT_EQ(ZTSpriteSheet::spriteSheetWithFile("no-such-sheet.png"), nullptr);
}

using ZTSpriteSheetDeathTest = ZTSpriteSheetTest;

TEST_F(ZTSpriteSheetDeathTest, ForeignChildrenAssert)
{
    // Each statement runs in its own child process, so the sheet and sprites are untouched for the
    // checks that follow.
    EXPECT_DEATH(sheet->addChild(ZTNode::node()), "ZTSpriteSheet only supports ZTSprites as children");
    ZTSprite* other = ZTSprite::spriteWithTexture(whitePicture("other", 4, 4));
    // other has its own texture, which the sheet refuses whether it is added to the sheet or to
    // one of its sprites.
    EXPECT_DEATH(sheet->addChild(other), "ZTSprite is not using the same texture id");
    EXPECT_DEATH(sheet->removeChild(other, true), "ZTSpriteSheet doesn't contain the sprite. Can't remove it");
    ZTSprite* s = sprite(1);
    sheet->addChild(s);
    EXPECT_DEATH(s->addChild(ZTNode::node()), "ZTSprite only supports ZTSprites as children when using SpriteSheet");
    EXPECT_DEATH(s->addChild(other), "ZTSprite is not using the same texture id");
}

}  // namespace
