// The game-state block's new-game reset, the aliens' and bullets' factories and the lightning
// bolt's generator and drawing.
#include <GLES/gl.h>

#include "GameScene/Aliens.h"
#include "GameScene/Bullet.h"
#include "GameScene/Lightning.h"
#include "GameTestSupport.h"
#include "ZTScene.h"

namespace {

using GameObjectsTest = GameTest;

TEST_F(GameObjectsTest, NewGameResetsWhatAFinishedGameLeavesBehind)
{
    // The flags and counts are set to what a finished game leaves behind, so each check below
    // shows a value that the reset changed.
    game.StartUps = 0;
    game.FPNeeded = 2;
    game.FreezeBombUpdateShips = true;
    game.alienshipsSpawmTime = true;
    game.HealthUpdate = true;
    game.isArmoryScreen2 = true;
    game.button3 = 2;
    game.iNumShips = 3;
    game.PointsUpgrade = 0;
    gameStateNewGame();
    EXPECT_EQ(game.StartUps, 1);
    EXPECT_EQ(game.FPNeeded, 0);
    EXPECT_FALSE(game.FreezeBombUpdateShips);
    EXPECT_FALSE(game.alienshipsSpawmTime);
    EXPECT_FALSE(game.HealthUpdate);
    EXPECT_FALSE(game.isArmoryScreen2);
    EXPECT_EQ(game.button3, 0);
    EXPECT_EQ(game.iNumShips, 1);
    EXPECT_EQ(game.PointsUpgrade, 3);
    EXPECT_FLOAT_EQ(game.bullet_speed, 0.8f);
    EXPECT_FLOAT_EQ(game.shotspeed, 2.0f);
}

TEST_F(GameObjectsTest, AliensGainAHitPointEveryNinetySecondsOfPlay)
{
    struct Case { int minutes, seconds, blue, green, red; };
    // Worked times: 1:29 is 89 s, still base hit points (1/2/3); 1:30 is 90 s, +1; 15:00 is 900 s,
    // +10, giving 11/12/13.
    for (const Case c : {Case{0, 0, 1, 2, 3}, Case{1, 29, 1, 2, 3}, Case{1, 30, 2, 3, 4}, Case{15, 0, 11, 12, 13}}) {
        game.minutes = c.minutes;
        game.seconds = c.seconds;
        EXPECT_EQ(BlueAlien::alien()->hp(), c.blue) << c.minutes << ":" << c.seconds;
        EXPECT_EQ(GreenAlien::alien()->hp(), c.green);
        EXPECT_EQ(RedAlien::alien()->hp(), c.red);
    }
    // RedAlien is 50×49, and GreenAlien's frame sits at (0, 38) in its texture at 46×37.
    EXPECT_EQ(RedAlien::alien()->contentSize(), (CGSize{50, 49}));
    EXPECT_EQ(GreenAlien::alien()->textureRect(), (CGRect{{0, 38}, {46, 37}}));
}

TEST_F(GameObjectsTest, OneAlienInSevenTalks)
{
    int talking = 0;
    // 700 aliens at one in seven should give about 100 talkers; the 70..130 bounds allow for the
    // seeded draws.
    for (int i = 0; i < 700; ++i) talking += BlueAlien::alien()->talking();
    EXPECT_GT(talking, 70);
    EXPECT_LT(talking, 130);
}

TEST_F(GameObjectsTest, BulletsCarryTheirDamageAndTravelTime)
{
    game.FirePower = 3;
    // At FirePower 3 a large bullet deals 4 damage; at 0 a small one deals 1 and has no sprayer
    // speed.
    EXPECT_EQ(BulletLarge::bullet()->hp(), 4);
    game.FirePower = 0;
    EXPECT_EQ(BulletSmall::bullet()->hp(), 1);
    EXPECT_FLOAT_EQ(BulletSmall::bullet()->sprayerSpeed(), 0);
    game.SprayerUpgrade = 1;
    BulletSprayer* small = BulletSprayer::bullet();
    EXPECT_EQ(small->hp(), 2);
    // Sprayer upgrade 1 gives 2 damage at speed 1.95; upgrade 3 gives 4 damage at 1.8 and a wider
    // sprite.
    EXPECT_FLOAT_EQ(small->sprayerSpeed(), 1.95f);
    game.SprayerUpgrade = 3;
    BulletSprayer* large = BulletSprayer::bullet();
    EXPECT_EQ(large->hp(), 4);
    EXPECT_FLOAT_EQ(large->sprayerSpeed(), 1.8f);
    EXPECT_GT(large->contentSize().width, small->contentSize().width);
}

TEST(LightningGenerator, FollowsTheLinearCongruentialStep)
{
    uint32_t seed = 1;
    // The next seed is seed × 1103515245 + 12345 mod 2^32, and the result is bits 16..30 of it;
    // from seed 1 that is 1103527590 >> 16 = 16838.
    EXPECT_EQ(getNextRandom(&seed), static_cast<int>(((1u * 1103515245u + 12345u) >> 16) & 0x7FFF));
    EXPECT_EQ(seed, 1103515245u + 12345u);
    // Seed 0xFFFFFFFF checks that the step wraps modulo 2^32, since unsigned arithmetic wraps.
    seed = 0xFFFFFFFFu;
    const uint32_t expected = 0xFFFFFFFFu * 1103515245u + 12345u;
    getNextRandom(&seed);
    EXPECT_EQ(seed, expected);
}

class LightningDrawTest : public GameTest {
protected:
    // Lit pixels of a frame showing only the bolt, at the given place.
    int litPixels(Lightning* bolt)
    {
        // The bolt goes at (100, 160) in a scene of its own; after two frames every second pixel
        // in x 90..398, y 60..258 with red above 100 is counted.
        ZTScene* scene = ZTScene::node();
        bolt->setPosition({100, 160});
        scene->addChild(bolt);
        harness->run(scene);
        harness->steps(2);
        int lit = 0;
        for (int x = 90; x < 400; x += 2)
            for (int y = 60; y < 260; y += 2) lit += harness->pixelAt(x, y).r > 100;
        return lit;
    }
};

TEST_F(LightningDrawTest, BelowTheMinimumDisplacementTheBoltIsAStraightLine)
{
    Lightning* bolt = Lightning::lightningWithStrikePoint({200, 0});
    // A displacement of 2 is below the minimum, so no subdivision happens and the strike point
    // (200, 0) relative to (100, 160) gives a straight segment to (300, 160).
    bolt->setDisplacement(2);
    litPixels(bolt);
    // The line runs along y = 160 from x 100 to 300.
    EXPECT_GT(harness->pixelAt(200, 160).r, 200);
    EXPECT_GT(harness->pixelAt(290, 160).r, 200);
    EXPECT_LT(harness->pixelAt(200, 180).r, 50);
    // x 320 lies past the end of the segment at 300, so that pixel stays dark.
    EXPECT_LT(harness->pixelAt(320, 160).r, 50);
}

TEST_F(LightningDrawTest, TheSameSeedDrawsTheSameBolt)
{
    std::vector<ztColor4B> first, second;
    for (auto* out : {&first, &second}) {
        Lightning* bolt = Lightning::lightningWithStrikePoint({200, 50});
        // Both bolts use seed 42; a fresh harness between them keeps the first frame from showing
        // in the second.
        bolt->strikeWithSeed(42);
        litPixels(bolt);
        for (int x = 100; x < 300; x += 3)
            for (int y = 130; y < 240; y += 3) out->push_back(harness->pixelAt(x, y));
        harness.reset();
        harness = std::make_unique<GameHarness>();
    }
    int differing = 0;
    int lit = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        differing += (first[i].r > 100) != (second[i].r > 100);
        lit += first[i].r > 100;
    }
    // At least 10 lit samples are required, so two empty frames cannot pass as identical.
    EXPECT_GT(lit, 10);
    EXPECT_EQ(differing, 0);
}

TEST_F(LightningDrawTest, AStrikeShowsTheBoltThenFadesItOutInFourTenths)
{
    Lightning* bolt = Lightning::lightningWithStrikePoint({200, 0});
    bolt->setDisplacement(2);
    // The bolt stays invisible until it runs in a scene; two frames in it is visible and above 150
    // opacity.
    EXPECT_FALSE(bolt->visible());
    litPixels(bolt);
    EXPECT_TRUE(bolt->visible());
    EXPECT_GT(bolt->opacity(), 150);
    // 2 + 12 = 14 frames later it is fully faded yet still has a parent.
    harness->steps(12);
    EXPECT_EQ(bolt->opacity(), 0);
    EXPECT_NE(bolt->parent(), nullptr);
}

}  // namespace
