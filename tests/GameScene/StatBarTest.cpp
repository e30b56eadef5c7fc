// The status bar's clock-driven rules, ticked directly: the difficulty ramps, the boss
// interval, the time achievements and unlocks, the count labels and the BFL icon; and the
// pause into the armory.
#include "PlaySceneFixture.h"

namespace {

// Ticks the status bar's once-a-second update directly with bar->tick(1), so clock rules can be
// tested without stepping frames.
class StatBarTest : public PlaySceneTest {
protected:
    void SetUp() override
    {
        PlaySceneTest::SetUp();
        // Sets the flag the bar raises 2.1 s into play, so the ticks below act on an open bar from
        // the start.
        game.allReady = true;
    }
    // Ticks through whole minutes of the clock without frames.
    void minutesOfTicks(int minutes)
    {
        // Each tick stands for one second of the clock; the test's pool is drained after each, as
        // a frame would do between ticks.
        for (int i = 0; i < minutes * 60; ++i) {
            bar->tick(1);
            pool.drain();
        }
    }
};

TEST_F(StatBarTest, TheTravelTimeRampsDownAndLevelsOffInMinuteSeventeen)
{
    // From 25 the speed falls 9.6 over the first five minutes, 12 over the next ten and 2.7 over
    // three more, then holds at 0.7.
    game.speed = 25.0f;
    minutesOfTicks(5);
    EXPECT_NEAR(game.speed, 15.4, 1e-3);
    minutesOfTicks(10);
    EXPECT_NEAR(game.speed, 3.4, 1e-3);
    minutesOfTicks(3);
    EXPECT_NEAR(game.speed, 0.7, 1e-3);
    minutesOfTicks(1);
    EXPECT_NEAR(game.speed, 0.7, 1e-3);
}

TEST_F(StatBarTest, TheSpawnIntervalFallsEveryQuarterMinuteWithoutAFloor)
{
    game.alienshipsNum = 2.5f;
    bar->tick(1);
    // The very first tick already divides the interval by 1.14 (2.5 to about 2.19) and raises the
    // spawn-time flag.
    EXPECT_FLOAT_EQ(game.alienshipsNum, float(2.5 / 1.14));
    EXPECT_TRUE(game.alienshipsSpawmTime);
    minutesOfTicks(5);
    EXPECT_NEAR(game.alienshipsNum, 0.3, 0.03);
    const float before = game.alienshipsNum;
    minutesOfTicks(20);
    // Twenty more minutes cut it below a hundredth of its five-minute value, so nothing stops the
    // fall.
    EXPECT_LT(game.alienshipsNum, before / 100);
}

TEST_F(StatBarTest, ScoresOfExactlyFiveAndSevenHundredShortenTheBossInterval)
{
    game.score = 500;
    bar->tick(1);
    EXPECT_TRUE(game.BossesUpdate);
    EXPECT_EQ(game.BossesUpdateTime, 120);
    // One frame later the flag is down again, so each score can be checked on its own.
    step();
    EXPECT_FALSE(game.BossesUpdate);
    // The test comes before the tick's own point.
    game.score = 699;
    bar->tick(1);
    EXPECT_FALSE(game.BossesUpdate);
    game.score = 700;
    bar->tick(1);
    EXPECT_TRUE(game.BossesUpdate);
    EXPECT_EQ(game.BossesUpdateTime, 60);
    step();
    // 701 is neither 500 nor 700, so the flag stays down.
    game.score = 701;
    bar->tick(1);
    EXPECT_FALSE(game.BossesUpdate);
}

TEST_F(StatBarTest, TimeAchievementsAndWeaponUnlocksComeOnTheirMinute)
{
    minutesOfTicks(3);
    bar->tick(1);
    EXPECT_EQ(services.achievements, (std::vector<std::string>{"418524", "419814"}));
    EXPECT_EQ(services.defaults["SprayerUnlocked"], "1");
    minutesOfTicks(3);
    EXPECT_EQ(services.defaults["LightningUnlocked"], "1");
    EXPECT_EQ(services.achievements.size(), 4u);
    // With all six buttons at 3, the same achievement is reported on both ticks, not once.
    game.button1 = game.button2 = game.button3 = game.button4 = game.button5 = game.button6 = 3;
    bar->tick(1);
    bar->tick(1);
    EXPECT_EQ(std::count(services.achievements.begin(), services.achievements.end(), "418564"), 2);
}

TEST_F(StatBarTest, TheBFLIconShowsAThirdPerPartAndBlinksAtThree)
{
    // Expected lit heights of the icon for zero to three parts; each tick gets BFL_upd, the flag
    // the icon is redrawn on.
    const float shown[] = {0, 12, 24, 35};
    for (int parts = 0; parts <= 3; ++parts) {
        game.BFLNum = parts;
        game.BFL_upd = true;
        bar->tick(1);
        EXPECT_FLOAT_EQ(bar->bflIcon()->textureRect().size.height, shown[parts]) << parts;
    }
    // At three parts the icon runs an action, and dropping back to zero stops it.
    EXPECT_GT(bar->bflIcon()->numberOfRunningActions(), 0u);
    game.BFLNum = 0;
    game.BFL_upd = true;
    bar->tick(1);
    EXPECT_EQ(bar->bflIcon()->numberOfRunningActions(), 0u);
}

TEST_F(StatBarTest, TenSmartBombsUnlockTheirAchievementOnTheRelabellingTick)
{
    // Ten bombs alone unlock nothing; the check waits for a tick that relabels the count.
    game.smartbombs = 10;
    bar->tick(1);
    EXPECT_TRUE(services.achievements.empty());
    game.SmartBombs_upd = true;
    bar->tick(1);
    EXPECT_EQ(services.achievements, std::vector<std::string>{"418554"});
}

TEST_F(StatBarTest, TappingTheBarPausesIntoTheArmoryAndItsReturnRemovesTheOverlay)
{
    step(3);
    tap({120, 20});
    EXPECT_EQ(playedCount("button.wav"), 1);
    step(20);
    EXPECT_FALSE(playSceneRunning());
    // While the armory shows, thirty frames leave the clock unchanged.
    const int seconds = game.seconds;
    step(30);
    EXPECT_EQ(game.seconds, seconds);
    // The armory's continue.
    tap({303, 22});
    step(20);
    EXPECT_TRUE(playSceneRunning());
    EXPECT_FALSE(game.isArmoryScreen2);
    EXPECT_FALSE(game.isArmoryScreen);
    // Icon taps and taps after the end do not pause.
    tap({20, 30});
    step(20);
    EXPECT_TRUE(playSceneRunning());
    game.GameOver = true;
    tap({120, 20});
    step(20);
    EXPECT_TRUE(playSceneRunning());
}

}  // namespace
