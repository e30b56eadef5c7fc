// The sprite alone: texture rectangle, quad geometry, flips, frames, colour and its guards.
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "ZTSprite.h"
#include "ZTSpriteFrameCache.h"
#include "ZTSpriteSheet.h"

using namespace spritetest;

namespace {

class ZTSpriteTest : public SpriteTest {};

// Only position is compared; texture coordinates and colour are checked separately.
void expectCorner(const ztV3F_C4B_T2F& v, float x, float y)
{
    EXPECT_FLOAT_EQ(v.vertices.x, x);
    EXPECT_FLOAT_EQ(v.vertices.y, y);
}

// A subclass made through the sprite's factories gets instances of itself.
class Bullet : public ZTSpriteCreator<Bullet> {
public:
    // The default of 3 shows that a factory built a Bullet rather than a plain sprite.
    int power = 3;
};

TEST_F(ZTSpriteTest, WholePictureSizesTheNodeAndAddressesItsPartOfTheTexture)
{
    // The anchor defaults to the centre, and the quad's texture coordinates cover only the
    // picture's part of the texture.
    ZTSprite* sprite = ZTSprite::spriteWithTexture(whitePicture("100x60", 100, 60, false));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), (CGSize{100, 60}));
    EXPECT_EQ(sprite->anchorPoint(), (CGPoint{0.5f, 0.5f}));
    const ztV3F_C4B_T2F_Quad q = sprite->quad();
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 0);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0);
    // The far coordinates equal 100 / 128 and 60 / 64: the picture's size over the next powers of
    // two. v grows downward from tl.
    EXPECT_FLOAT_EQ(q.br.texCoords.u, 0.78125f);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 0.9375f);
    expectCorner(q.bl, 0, 0);
    expectCorner(q.tr, 100, 60);
    // A sprite outside any sheet has no atlas index.
    EXPECT_EQ(sprite->atlasIndex(), kZTSpriteIndexNotInitialized);
    EXPECT_FALSE(sprite->usesSpriteSheet());
}

TEST_F(ZTSpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedBox)
{
    ZTTexture2D* texture = whitePicture("frames", 128, 128);
    ZTSpriteFrame* frame = ZTSpriteFrame::frameWithTexture(texture, {{0, 0}, {50, 40}}, {3, -2}, {64, 64});
    ZTSprite* sprite = ZTSprite::spriteWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), (CGSize{64, 64}));
    // (64 − 50) / 2 + 3 = 10 and (64 − 40) / 2 − 2 = 10, so the 50 × 40 quad runs from (10, 10) to
    // (60, 50).
    EXPECT_EQ(sprite->offsetPosition(), (CGPoint{10, 10}));
    const ztV3F_C4B_T2F_Quad q = sprite->quad();
    expectCorner(q.bl, 10, 10);
    expectCorner(q.br, 60, 10);
    expectCorner(q.tl, 10, 50);
    expectCorner(q.tr, 60, 50);
    // A frame whose offset equals the sprite's offset position, (10, 10), counts as displayed.
    EXPECT_TRUE(sprite->isFrameDisplayed(ZTSpriteFrame::frameWithTexture(texture, {{0, 0}, {50, 40}}, {10, 10})));
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));  // compares the frame's offset with offsetPosition
}

TEST_F(ZTSpriteTest, FlipSwapsTextureCoordinatesAndMirrorsTheOffset)
{
    ZTTexture2D* texture = whitePicture("flip", 128, 128);
    ZTSprite* sprite = ZTSprite::spriteWithSpriteFrame(
        ZTSpriteFrame::frameWithTexture(texture, {{0, 0}, {50, 40}}, {3, -2}, {64, 64}));
    // The unflipped quad is copied first, so the flipped texture coordinates can be compared
    // against it.
    const ztV3F_C4B_T2F_Quad before = sprite->quad();

    sprite->setFlipX(true);
    ztV3F_C4B_T2F_Quad q = sprite->quad();
    EXPECT_FLOAT_EQ(q.bl.texCoords.u, before.br.texCoords.u);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, before.bl.texCoords.u);
    EXPECT_EQ(sprite->offsetPosition(), (CGPoint{4, 10}));  // −3 + 7

    sprite->setFlipX(true);  // unchanged: nothing happens
    EXPECT_EQ(sprite->offsetPosition(), (CGPoint{4, 10}));

    sprite->setFlipY(true);
    q = sprite->quad();
    // Flipping Y swaps v between the top and bottom corners, just as flipping X swapped u between
    // left and right.
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, before.bl.texCoords.v);
    EXPECT_FLOAT_EQ(q.bl.texCoords.v, before.tl.texCoords.v);
    EXPECT_EQ(sprite->offsetPosition(), (CGPoint{4, 14}));  // +2 + 12
}

// premultiplied picks the texture kind, and expected is the colour every corner must carry at
// opacity 128.
struct OpacityCase {
    const char* name;
    bool premultiplied;
    ztColor4B expected;
};

class ZTSpriteOpacityTest : public ZTSpriteTest, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(ZTSpriteOpacityTest, HalfOpacityReachesTheCornerColours)
{
    const OpacityCase& c = GetParam();
    ZTTexture2D* texture = whitePicture(c.name, 8, 8);
    // The decoder premultiplies; the other case is a texture that says it does not.
    ASSERT_TRUE(texture->hasPremultipliedAlpha());
    ZTSprite* sprite = ZTSprite::spriteWithTexture(texture);
    if (!c.premultiplied) {
        Ref<ZTTexture2D> plain = ztMake<ZTTexture2D>(&ZTTexture2D::initWithData, std::vector<uint8_t>(64 * 4, 255).data(),
                                                     kZTPixelFormatRGBA8888, 8u, 8u, CGSize{8, 8});
        ASSERT_FALSE(plain->hasPremultipliedAlpha());
        sprite->setTexture(plain);
        // Switching to the straight-alpha texture changes the blend to source alpha.
        EXPECT_EQ(sprite->blendFunc(), (ztBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    } else {
        EXPECT_EQ(sprite->blendFunc(), kZTDefaultBlendFunc);
    }
    sprite->setOpacity(128);
    const ztV3F_C4B_T2F_Quad q = sprite->quad();
    for (const ztV3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) EXPECT_EQ(v->colors, c.expected);
    // The colour as set stays white even though the corners carry the scaled value.
    EXPECT_EQ(sprite->color(), ztWHITE);  // the colour as set
}

INSTANTIATE_TEST_SUITE_P(Cases, ZTSpriteOpacityTest,
                         ::testing::Values(OpacityCase{"premultiplied", true, {128, 128, 128, 128}},
                                           OpacityCase{"straight", false, {255, 255, 255, 128}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ZTSpriteTest, ColourIsScaledByOpacityOnlyWhileOpacityModifiesIt)
{
    ZTSprite* sprite = ZTSprite::spriteWithTexture(whitePicture("colour", 8, 8));
    sprite->setOpacity(51);
    sprite->setColor({200, 100, 0});
    // 200 × 51 / 255 = 40 and 100 × 51 / 255 = 20, while alpha carries the opacity itself.
    EXPECT_EQ(sprite->quad().tl.colors, (ztColor4B{40, 20, 0, 51}));
    EXPECT_EQ(sprite->color(), (ztColor3B{200, 100, 0}));
    sprite->setOpacityModifyRGB(false);
    // With opacity no longer modifying RGB, the corners carry the colour unscaled.
    EXPECT_EQ(sprite->quad().tl.colors, (ztColor4B{200, 100, 0, 51}));
    EXPECT_EQ(sprite->color(), (ztColor3B{200, 100, 0}));
}

TEST_F(ZTSpriteTest, AnimationsAreKeptByNameAndShowTheirFrames)
{
    ZTTexture2D* texture = whitePicture("anim", 64, 64);
    ZTSprite* sprite = ZTSprite::spriteWithTexture(texture, {{0, 0}, {16, 16}});
    ZTAnimation* walk = ZTAnimation::animationWithName("walk", 0.1f);
    walk->addFrameWithTexture(texture, {{16, 0}, {16, 16}});
    walk->addFrameWithTexture(texture, {{32, 0}, {8, 8}});
    sprite->addAnimation(walk);
    EXPECT_EQ(sprite->animationByName("walk"), walk);
    EXPECT_EQ(sprite->animationByName("run"), nullptr);

    // Frame index 1 is the second frame, the 8 × 8 one, and the node's content size follows it.
    sprite->setDisplayFrame("walk", 1);
    EXPECT_EQ(sprite->textureRect(), (CGRect{{32, 0}, {8, 8}}));
    EXPECT_EQ(sprite->contentSize(), (CGSize{8, 8}));

    ZTAnimation* replacement = ZTAnimation::animationWithName("walk");
    // Adding an animation under a name already held replaces the earlier one.
    sprite->addAnimation(replacement);
    EXPECT_EQ(sprite->animationByName("walk"), replacement);

    // The displayed frame is built from what is currently shown, the 8 × 8 rect, with an untrimmed
    // size equal to that rect. Replacing the animation does not change it.
    ZTSpriteFrame* shown = sprite->displayedFrame();
    EXPECT_EQ(shown->texture(), texture);
    EXPECT_EQ(shown->rect(), (CGRect{{32, 0}, {8, 8}}));
    EXPECT_EQ(shown->originalSize(), (CGSize{8, 8}));
}

TEST_F(ZTSpriteTest, SubclassFactoriesMakeTheSubclass)
{
    Bullet* bullet = Bullet::spriteWithTexture(whitePicture("bullet", 4, 4));
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->power, 3);
    // The class name is demangled, including the anonymous namespace Bullet lives in.
    EXPECT_EQ(bullet->className(), "(anonymous namespace)::Bullet");
    EXPECT_NE(Bullet::node(), nullptr);
}

TEST_F(ZTSpriteTest, MissingPictureMakesNoSprite)
{
    EXPECT_EQ(ZTSprite::spriteWithFile("no-such-picture.png"), nullptr);
    // Giving a rect does not change the outcome for a missing file.
    EXPECT_EQ(ZTSprite::spriteWithFile("no-such-picture.png", {{0, 0}, {4, 4}}), nullptr);
}

TEST_F(ZTSpriteTest, FileAndFrameNameInitialisersFindTheirPictures)
{
    ZTSprite* fps = ZTSprite::spriteWithFile("fps_images.png", {{32, 0}, {16, 24}});
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->contentSize(), (CGSize{16, 24}));

    // Registering a frame by name in the shared cache is what lets spriteWithSpriteFrameName find
    // it.
    ZTSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        ZTSpriteFrame::frameWithTexture(fps->texture(), {{48, 0}, {16, 24}}, CGPointZero), "one");
    ZTSprite* one = ZTSprite::spriteWithSpriteFrameName("one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->textureRect(), (CGRect{{48, 0}, {16, 24}}));
}

TEST_F(ZTSpriteTest, DescriptionShowsRectTagAndIndex)
{
    ZTSprite* sprite = ZTSprite::spriteWithTexture(whitePicture("describe", 8, 8), {{1, 2}, {3, 4}});
    sprite->setTag(7);
    const std::string text = sprite->description();
    EXPECT_EQ(text.rfind("<ZTSprite = ", 0), 0u) << text;
    // A sprite outside a sheet prints its atlas index as −1.
    EXPECT_NE(text.find("| Rect = (1.00,2.00,3.00,4.00) | tag = 7 | atlasIndex = -1>"), std::string::npos) << text;
}

using ZTSpriteDeathTest = ZTSpriteTest;

TEST_F(ZTSpriteDeathTest, MisuseAsserts)
{
    EXPECT_DEATH((void)ZTSprite::spriteWithTexture(nullptr), "Invalid texture for sprite");
    EXPECT_DEATH((void)ZTSprite::spriteWithSpriteFrameName("nothing"), "Invalid spriteFrame for sprite");
    ZTSprite* sprite = ZTSprite::spriteWithTexture(whitePicture("death", 8, 8));
    EXPECT_DEATH(sprite->setDisplayFrame("none", 0), "ZTSprite#setDisplayFrame. Invalid frame");
    EXPECT_DEATH(sprite->animationByName(nullptr), "animationName parameter must be non nil");

    ZTSpriteSheet* sheet = ZTSpriteSheet::spriteSheetWithTexture(sprite->texture());
    // This sprite is bound to the sheet, so only the sheet may draw it, and its texture cannot be
    // swapped.
    ZTSprite* inSheet = ZTSprite::spriteWithSpriteSheet(sheet, {{0, 0}, {4, 4}});
    EXPECT_DEATH(inSheet->draw(), "ZTSprite#draw SHOULD NOT be called");
    EXPECT_DEATH(inSheet->setTexture(nullptr), "setTexture doesn't work when the sprite is rendered using a ZTSpriteSheet");
    EXPECT_DEATH(inSheet->setIsRelativeAnchorPoint(false), "relativeTransformAnchor is invalid in ZTSprite");
    // A standalone sprite is not rendered by a sheet, so updating its transform that way asserts.
    EXPECT_DEATH(sprite->updateTransform(), "updateTransform is only valid when ZTSprite is being renderd");
}

TEST_F(ZTSpriteDeathTest, TheSheetGuardHoldsThroughANodePointer)
{
    ZTSprite* alone = ZTSprite::spriteWithTexture(whitePicture("guard", 8, 8));
    ASSERT_NE(alone, nullptr);
    ZTSpriteSheet* sheet = ZTSpriteSheet::spriteSheetWithTexture(alone->texture());
    ASSERT_NE(sheet, nullptr);
    ZTSprite* inSheet = ZTSprite::spriteWithSpriteSheet(sheet, {{0, 0}, {4, 4}});
    ASSERT_NE(inSheet, nullptr);

    // Code that holds sprites as plain nodes (children, action targets) meets the same guard.
    ZTNode* node = inSheet;
    // The guard fires through the base-class pointer, so it cannot be bypassed by calling through
    // ZTNode.
    EXPECT_DEATH(node->setIsRelativeAnchorPoint(false), "relativeTransformAnchor is invalid in ZTSprite");
    ZTNode* outside = alone;
    // A sprite outside any sheet accepts the call and reports the new value.
    outside->setIsRelativeAnchorPoint(false);
    EXPECT_FALSE(alone->isRelativeAnchorPoint());
}

}  // namespace
