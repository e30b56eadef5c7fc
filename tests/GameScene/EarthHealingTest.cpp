// Heals pending while the health bar and the Earth pictures still catch up with the hits.
#include "PlaySceneFixture.h"

namespace {

using EarthHealingTest = PlaySceneTest;

TEST_F(EarthHealingTest, HealsPendingWhenABossTimeoutOutrunsTheBarAreAllApplied)
{
    // Before 3 s nothing spawns, so no other hit can come in.
    game.HitsToEarth = 1;
    runUntil(0.5);
    ASSERT_EQ(game.HealthUpdateNum, 1);
    ASSERT_FALSE(game.HealthUpdate);

    // A boss timeout adds five hits at once; two Earth-life heals are waiting.
    ship->deductBossHealthPoints();
    game.FPNeeded = 2;
    runUntil(2.9);
    EXPECT_EQ(game.FPNeeded, 0);
    EXPECT_EQ(game.HitsToEarth, 4);
    EXPECT_EQ(game.HealthUpdateNum, 4);
    ASSERT_NE(bar->healthBar(), nullptr);
    EXPECT_FLOAT_EQ(bar->healthBar()->textureRect().size.width, float(68 - 7 * 4));
}

}  // namespace
