// The play scene run through the harness: the quiet start, the clock, the game's end and the
// health bar, damage, steering, the smart bomb and the BFL.
#include "PlaySceneFixture.h"

namespace {

TEST_F(PlaySceneTest, NothingFiresOrSpawnsInTheFirstThreeSeconds)
{
    double firstLaser = 0;
    while (elapsed() < 5.0) {
        if (elapsed() < 3.0) {
            ASSERT_TRUE(ship->liveBullets().empty()) << elapsed();
            ASSERT_TRUE(ship->aliens().empty()) << elapsed();
            ASSERT_TRUE(ship->liveMeteors().empty()) << elapsed();
            ASSERT_TRUE(ship->liveSats().empty()) << elapsed();
        }
        step();
        if (firstLaser == 0 && playedCount("laser.wav") > 0) firstLaser = elapsed();
    }
    // Waits start on the frame after they are run (the scene's first frame), and timers fire
    // on the frame whose accumulated steps reach their interval: 3.8 s after that frame.
    EXPECT_NEAR(firstLaser, 1.0 / 30 + 3.8, 1e-9);
    EXPECT_EQ(playedCount("laser.wav"), 2);
}

TEST_F(PlaySceneTest, TheClockStartsAfterTwoSecondsAndCountsEverySecond)
{
    double opened = 0, firstTick = 0;
    while (elapsed() < 4.0) {
        step(1, true);
        if (opened == 0 && game.allReady) opened = elapsed();
        if (firstTick == 0 && game.seconds == 1) firstTick = elapsed();
    }
    // From the scene's first frame: open after 2.1 s (and a frame, as the single-precision sum
    // of 63 frames of 1/30 s falls a hair short of 2.1), count on the third 1 s tick.
    EXPECT_NEAR(opened, 1.0 / 30 + 2.1 + 1.0 / 30, 1e-9);
    EXPECT_NEAR(firstTick, 1.0 / 30 + 3.0, 1e-9);
    // The label shows the score before each tick's increase.
    while (game.seconds < 60 && elapsed() < 64) step(1, true);
    EXPECT_EQ(game.score, 60);
    EXPECT_EQ(game.minutes, 0);
    EXPECT_EQ(bar->scoreLabel()->string(), "0059");
    while (game.minutes < 1 && elapsed() < 64) step(1, true);
    EXPECT_NEAR(elapsed(), 1.0 / 30 + 3.0 + 60, 1e-9);
    EXPECT_EQ(game.seconds, 1);
    EXPECT_EQ(bar->scoreLabel()->string(), "0060");
}

TEST_F(PlaySceneTest, TenHitsEndTheGameOnceAndFadeToTheGameOverScreen)
{
    // Hits set 7 frames in: the first step comes on frame 8, five frames before the status
    // bar's 0.2 s tick, so each step then follows the one before by exactly 6 frames.
    step(7);
    game.HitsToEarth = 10;
    std::vector<double> raised;
    int shown = game.HealthUpdateNum;
    while (!game.GameOver && elapsed() < 10) {
        step();
        if (game.HealthUpdateNum != shown) {
            shown = game.HealthUpdateNum;
            raised.push_back(elapsed());
        }
    }
    ASSERT_TRUE(game.GameOver);
    const double over = elapsed();
    ASSERT_EQ(raised.size(), 10u);
    for (size_t i = 1; i < raised.size(); ++i) EXPECT_NEAR(raised[i] - raised[i - 1], 0.2, 1e-9) << i;
    EXPECT_EQ(game.StartUps, 0);
    EXPECT_FALSE(game.GameStartUp);
    // A heal now is ignored, and the end does not run again.
    game.FPNeeded = 1;
    step();
    EXPECT_EQ(game.HealthUpdateNum, 10);
    EXPECT_EQ(game.FPNeeded, 0);
    while (playSceneRunning() && elapsed() < over + 2) step();
    // The end's 0.4 s of actions, primed on the frame after the tenth step.
    EXPECT_NEAR(elapsed() - over, 1.0 / 30 + 0.4, 1e-9);
    EXPECT_NE(dynamic_cast<ZTFadeTransition*>(harness->director()->runningScene()), nullptr);
    step(20);
    EXPECT_EQ(dynamic_cast<ZTFadeTransition*>(harness->director()->runningScene()), nullptr);
    EXPECT_FALSE(playSceneRunning());
    EXPECT_EQ(bar->gameEnds(), 1);
}

TEST_F(PlaySceneTest, TheHealthBarLosesSevenPointsPerHit)
{
    for (int k = 1; k <= 9; ++k) {
        game.HealthUpdateNum = k;
        bar->UpdateHealth();
        EXPECT_FLOAT_EQ(bar->healthBar()->textureRect().size.width, float(68 - 7 * k)) << k;
        EXPECT_FLOAT_EQ(bar->healthBar()->contentSize().width, float(68 - 7 * k)) << k;
    }
    // What the player sees: the bar's lit part ends where its width says.
    step(2);
    const ztColor4B inside = harness->pixelAt(83 + 2, 3);
    const ztColor4B beyond = harness->pixelAt(83 + 5 + 3, 3);
    EXPECT_NE(inside.r + inside.g + inside.b, beyond.r + beyond.g + beyond.b);
}

TEST_F(PlaySceneTest, ABulletHitLeavesAThreePointAlienWithAFivePointBar)
{
    game.FirePower = 1;
    Aliens* alien = BlueAlien::alien();
    alien->setHp(3);
    ship->addAlien(alien, {240, 279});
    ship->updateBullets(0);
    step();
    EXPECT_EQ(alien->hp(), 1);
    EXPECT_NE(alien->parent(), nullptr);
    ZTSprite* dots = static_cast<ZTSprite*>(alien->getChildByTag(23));
    ASSERT_NE(dots, nullptr);
    EXPECT_FLOAT_EQ(dots->textureRect().size.width, 5);
    EXPECT_EQ(game.AliensShotAt, 0);
}

TEST_F(PlaySceneTest, TwoBulletsOnOneAlienInOnePassKillItOnce)
{
    Aliens* alien = BlueAlien::alien();
    alien->setHp(1);
    ship->addAlien(alien, {240, 279});
    ship->updateBullets(0);
    ship->updateBullets(0);
    ASSERT_EQ(ship->liveBullets().size(), 2u);
    step();
    EXPECT_EQ(game.AliensShotAt, 1);
    EXPECT_EQ(playedCount("explode.wav"), 1);
    EXPECT_TRUE(ship->aliens().empty());
    // The second bullet was not spent on the dead alien.
    EXPECT_EQ(ship->liveBullets().size(), 1u);
}

TEST_F(PlaySceneTest, HoldingTheLeftHalfTurnsTheRingCounterClockwise)
{
    EXPECT_EQ(game.iShipSpeed, 8);
    const float before = ship->ship(0)->rotation();
    harness->touchBegan(viewPoint({60, 200}));
    step(30);
    EXPECT_NEAR(ship->ship(0)->rotation() - before, -45, 2.0);
    EXPECT_NEAR(ship->ship(1)->rotation() - 180, -45, 2.0);
    harness->touchEnded(viewPoint({60, 200}));
    const float released = ship->ship(0)->rotation();
    step(30);
    EXPECT_FLOAT_EQ(ship->ship(0)->rotation(), released);
}

TEST_F(PlaySceneTest, SlidingToTheRightHalfReversesTheTurn)
{
    harness->touchBegan(viewPoint({60, 200}));
    step(15);
    const float left = ship->ship(0)->rotation();
    harness->touchMoved(viewPoint({400, 200}));
    step(30);
    EXPECT_NEAR(ship->ship(0)->rotation() - left, 45, 3.0);
    harness->touchEnded(viewPoint({400, 200}));
}

TEST_F(PlaySceneTest, ASmartBombClearsTheFieldButSparesLandingAliens)
{
    step(5);
    for (int i = 0; i < 5; ++i) ship->addAlien(BlueAlien::alien(), {float(40 + 60 * i), 90});
    Aliens* landing = BlueAlien::alien();
    ship->addAlien(landing, {240, 184});
    ship->addMeteor(ZTSprite::spriteWithFile("meteor01.png"), {400, 250});
    ship->addSat(ZTSprite::spriteWithFile("sat_map.png", {{0, 0}, {50, 49}}), {100, 250});
    ASSERT_EQ(game.smartbombs, 3);
    const size_t before = played.size();
    tap({240, 184});
    EXPECT_EQ(game.smartbombs, 2);
    EXPECT_EQ(played.size() - before, 10u);
    EXPECT_EQ(playedCount("explode.wav"), 10);
    ASSERT_EQ(ship->aliens().size(), 1u);
    EXPECT_EQ(ship->aliens()[0].get(), landing);
    EXPECT_TRUE(ship->liveMeteors().empty());
    EXPECT_TRUE(ship->liveSats().empty());
    EXPECT_EQ(game.AliensShotAt, 5);
    // Re-armed only after 1.1 s.
    step(15);
    tap({240, 184});
    EXPECT_EQ(game.smartbombs, 2);
    EXPECT_EQ(playedCount("explode.wav"), 10);
    step(25);
    tap({240, 184});
    EXPECT_EQ(game.smartbombs, 1);
}

TEST_F(PlaySceneTest, TheBFLNeedsThreePartsAndFiresInvisibleBulletsForTwelveSeconds)
{
    runUntil(4.0);
    const CGPoint icon = {55, 25};
    game.BFLNum = 2;
    tap(icon);
    step();
    EXPECT_FALSE(game.BFL);
    EXPECT_TRUE(services.achievements.empty());
    EXPECT_TRUE(playSceneRunning());

    game.BFLNum = 3;
    tap(icon);
    EXPECT_TRUE(game.BFL);
    EXPECT_EQ(services.achievements, std::vector<std::string>{"419804"});
    const int lasers = playedCount("laser.wav");
    step(2);
    for (int frame = 0; frame < 30; ++frame) {
        const size_t before = ship->liveBullets().size();
        step();
        ASSERT_GT(ship->liveBullets().size() + 0, 0u);
        int invisible = 0;
        for (const auto& b : ship->liveBullets()) invisible += b->opacity() == 0;
        EXPECT_GT(invisible, 0);
        (void)before;
    }
    EXPECT_EQ(playedCount("laser.wav"), lasers);
    EXPECT_GT(playedCount("sprayer.wav"), 5);
    step(30 * 12);
    EXPECT_FALSE(game.BFL);
    EXPECT_EQ(game.BFLNum, 0);
    EXPECT_EQ(game.BFLCompleted, 1);
    EXPECT_TRUE(playSceneRunning());
}

}  // namespace
