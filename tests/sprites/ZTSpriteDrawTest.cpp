// What the player sees: sprites drawn alone and through a sheet by the director, read back
// from the rendered surface.
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "ZTScene.h"
#include "ZTSprite.h"
#include "ZTSpriteSheet.h"

using namespace spritetest;

namespace {

class ZTSpriteDrawTest : public SpriteTest {
protected:
    // The four quadrants of a 32 × 32 picture centred at (x, y): top-left, top-right,
    // bottom-left, bottom-right as they land on screen.
    void expectQuadrants(float x, float y, ztColor4B tl, ztColor4B tr, ztColor4B bl, ztColor4B br)
    {
        // Offsets of 8 land in the middle of each 16 × 16 quadrant of the 32 × 32 picture, and a
        // positive y offset samples the upper half because screen y grows upward.
        EXPECT_TRUE(near(harness.pixelAt(x - 8, y + 8), tl)) << "top-left at " << x << ", " << y;
        EXPECT_TRUE(near(harness.pixelAt(x + 8, y + 8), tr)) << "top-right at " << x << ", " << y;
        EXPECT_TRUE(near(harness.pixelAt(x - 8, y - 8), bl)) << "bottom-left at " << x << ", " << y;
        EXPECT_TRUE(near(harness.pixelAt(x + 8, y - 8), br)) << "bottom-right at " << x << ", " << y;
        // Just outside the picture: the cleared screen.
        EXPECT_TRUE(near(harness.pixelAt(x - 18, y), kBlack));
        EXPECT_TRUE(near(harness.pixelAt(x + 18, y), kBlack));
    }
};

// The three sprites share one picture, so only flip and rotation change which quadrant colour
// shows where.
TEST_F(ZTSpriteDrawTest, StandaloneSpriteShowsItsPictureAtItsPosition)
{
    ZTScene* scene = ZTScene::node();
    ZTSprite* plain = ZTSprite::spriteWithTexture(quadrantPicture("q"));
    plain->setPosition({100, 100});
    scene->addChild(plain);
    ZTSprite* flipped = ZTSprite::spriteWithTexture(quadrantPicture("q"));
    flipped->setPosition({200, 100});
    flipped->setFlipX(true);
    scene->addChild(flipped);
    ZTSprite* turned = ZTSprite::spriteWithTexture(quadrantPicture("q"));
    turned->setPosition({300, 200});
    turned->setRotation(90);
    scene->addChild(turned);
    harness.run(scene);

    expectQuadrants(100, 100, kRed, kGreen, kBlue, kWhite);
    // Flipping X mirrors left and right, so red and green trade places, and blue and white trade
    // places.
    expectQuadrants(200, 100, kGreen, kRed, kWhite, kBlue);
    // A 90° turn is clockwise. Each quadrant moves one corner round: red goes from top-left to
    // top-right, green to bottom-right, white to bottom-left and blue to top-left.
    expectQuadrants(300, 200, kBlue, kRed, kWhite, kGreen);
}

TEST_F(ZTSpriteDrawTest, SheetDrawsItsSpritesWhereTheyStandAndFollowsMoves)
{
    ZTScene* scene = ZTScene::node();
    // The sheet is made from the same picture, and its sprites take the sheet's texture, as a
    // sheet requires.
    ZTSpriteSheet* sheet = ZTSpriteSheet::spriteSheetWithTexture(quadrantPicture("q"));
    scene->addChild(sheet);
    ZTSprite* a = ZTSprite::spriteWithTexture(sheet->texture());
    a->setPosition({100, 100});
    sheet->addChild(a);
    ZTSprite* b = ZTSprite::spriteWithTexture(sheet->texture());
    b->setPosition({250, 150});
    b->setFlipY(true);
    sheet->addChild(b);
    harness.run(scene);

    expectQuadrants(100, 100, kRed, kGreen, kBlue, kWhite);
    // Flipping Y mirrors top and bottom, so red and blue trade places, and green and white trade
    // places.
    expectQuadrants(250, 150, kBlue, kWhite, kRed, kGreen);

    // After the move, one more step redraws. The old spot at (100, 100) must be black again, so
    // the sheet updated a's quad in place rather than leaving it behind.
    a->setPosition({400, 250});
    harness.step();
    expectQuadrants(400, 250, kRed, kGreen, kBlue, kWhite);
    EXPECT_TRUE(near(harness.pixelAt(100, 100), kBlack));
}

TEST_F(ZTSpriteDrawTest, OpacityAndColourTintWhatIsDrawn)
{
    ZTScene* scene = ZTScene::node();
    ZTSprite* faded = ZTSprite::spriteWithTexture(whitePicture("white", 32, 32));
    faded->setPosition({100, 100});
    // With opacity 128 over a black clear, the white picture reads back as grey 128 on an opaque
    // screen pixel.
    faded->setOpacity(128);
    scene->addChild(faded);
    ZTSprite* tinted = ZTSprite::spriteWithTexture(whitePicture("white", 32, 32));
    tinted->setPosition({200, 100});
    // A red tint over a white picture leaves only the red channel, so the pixel reads back as pure
    // red.
    tinted->setColor({255, 0, 0});
    scene->addChild(tinted);
    harness.run(scene);

    EXPECT_TRUE(near(harness.pixelAt(100, 100), {128, 128, 128, 255}));
    EXPECT_TRUE(near(harness.pixelAt(200, 100), kRed));
}

}  // namespace

namespace {

// 16384 quads × 4 vertices is 65536, so every sprite from index 16384 on needs vertex indices past
// 16 bits. The last ten sprites lie in that range.
TEST_F(ZTSpriteDrawTest, SheetBeyondSixteenBitIndicesStillDrawsItsLastSprites)
{
    ZTScene* scene = ZTScene::node();
    // The capacity is given up front as 16400, the exact number of sprites added.
    ZTSpriteSheet* sheet = ZTSpriteSheet::spriteSheetWithTexture(whitePicture("white", 8, 8), 16400);
    scene->addChild(sheet);
    for (int i = 0; i < 16400; ++i) {
        ZTSprite* s = ZTSprite::spriteWithTexture(sheet->texture());
        // The first 16390 sprites stack at (50, 50). The last ten sit in a row at y = 200, with x
        // = 100, 110, …, 190.
        s->setPosition(i < 16390 ? CGPoint{50, 50} : CGPoint{float(100 + 10 * (i - 16390)), 200});
        sheet->addChild(s);
    }
    harness.run(scene);
    EXPECT_TRUE(near(harness.pixelAt(50, 50), kWhite));
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(near(harness.pixelAt(float(100 + 10 * i), 200), kWhite)) << i;
    // The 8 × 8 sprites reach 4 units either side of their centres, so x = 105, 5 from both 100
    // and 110, falls in the black gap.
    EXPECT_TRUE(near(harness.pixelAt(105, 200), kBlack));
}

}  // namespace
