// Where the play layer departs from a literal reading to stay sound: objects destroyed once,
// the BFL with a changed ship count, a score that stays at or above 0, boss hits that do not
// carry over, a spawner that outlives a freeze, heals that cannot overshoot, aliens that
// never move in zero time, Earth pictures that do not stack, and music that comes back.
#include "PlaySceneFixture.h"

namespace {

class PlayFaultsTest : public PlaySceneTest {
protected:
    int childrenTagged(int tag) const
    {
        int n = 0;
        for (ZTNode* child : ship->children()->as<ZTNode>()) n += child->tag() == tag;
        return n;
    }
    int beams() const
    {
        int n = 0;
        for (ZTNode* child : ship->children()->as<ZTNode>())
            n += child->contentSize().width == 210 && child->contentSize().height == 24;
        return n;
    }
    int invisibleBullets() const
    {
        int n = 0;
        for (const auto& b : ship->liveBullets()) n += b->opacity() == 0;
        return n;
    }
};

TEST_F(PlayFaultsTest, TwoBulletsOnOneSatelliteInOnePassDestroyItOnce)
{
    ship->addSat(ZTSprite::spriteWithFile("sat_map.png", {{0, 0}, {50, 49}}), {240, 279});
    ship->updateBullets(0);
    ship->updateBullets(0);
    step();
    EXPECT_EQ(game.SatsExploded, 1);
    EXPECT_TRUE(ship->liveSats().empty());
    EXPECT_EQ(ship->liveBullets().size(), 1u);
}

TEST_F(PlayFaultsTest, TheBFLFollowsOnlyItsOwnBeamsWhenTheShipCountChanges)
{
    runUntil(4.0);
    game.BFLNum = 3;
    tap({55, 25});
    ASSERT_TRUE(game.BFL);
    EXPECT_EQ(beams(), 1);
    // A clone bought in the armory during the BFL, and the return from it.
    game.iNumShips = 4;
    game.UpdateShips = true;
    game.isArmoryScreen = true;
    step(3);
    const int before = invisibleBullets();
    step(5);
    // The BFL's rate survives the return: four ships fire every frame.
    EXPECT_GE(invisibleBullets() - before, 10);
    step(30 * 12);
    EXPECT_FALSE(game.BFL);
    EXPECT_EQ(beams(), 0);
    EXPECT_EQ(game.BFLNum, 0);
}

TEST_F(PlayFaultsTest, TheBossDrainNeverTakesTheScoreBelowZero)
{
    game.score = 4;
    ship->deductBossPoints(0);
    EXPECT_EQ(game.score, 4);
    game.score = 5;
    ship->deductBossPoints(0);
    EXPECT_EQ(game.score, 0);
    ship->addPoints(-4);
    EXPECT_EQ(game.score, 0);
}

TEST_F(PlayFaultsTest, ABossThatTimesOutLeavesNoHitsForTheNext)
{
    ship->updateBosses(0);
    ZTSprite* boss = ship->boss(0);
    ASSERT_NE(boss, nullptr);
    step();
    boss->stopActionByTag(26);
    boss->setPosition({240, 279});
    ship->updateBullets(0);
    step();
    EXPECT_EQ(ship->bossPoints(0), 1);
    ship->doneUpdatingBosses();
    EXPECT_EQ(ship->bossPoints(0), 0);
    // The next cycle replaces the finished boss instead of leaving it in the layer.
    ship->updateBosses(0);
    EXPECT_NE(ship->boss(0), boss);
    EXPECT_EQ(boss->parent(), nullptr);
}

TEST_F(PlayFaultsTest, AFreezeWithAFullFieldAndAPendingSpawnChangeDoesNotStopTheSpawner)
{
    runUntil(3.5);
    for (int i = 0; i < 60; ++i) ship->addAlien(BlueAlien::alien(), {-200, float(60 + i * 4)});
    game.alienshipsSpawmTime = true;
    ship->freezeBomb();
    step(30 * 6, true);
    EXPECT_FALSE(ship->freezeOn());
    ship->smartBomb();
    ASSERT_TRUE(ship->aliens().empty());
    step(30 * 6, true);
    EXPECT_GE(ship->aliens().size(), 2u);
}

TEST_F(PlayFaultsTest, HealsWithNothingToHealAreDropped)
{
    step(5);
    game.FPNeeded = 2;
    step(3);
    EXPECT_EQ(game.FPNeeded, 0);
    EXPECT_EQ(game.HitsToEarth, 0);
    EXPECT_EQ(game.HealthUpdateNum, 0);
}

TEST_F(PlayFaultsTest, LateAliensNeverMoveInZeroTime)
{
    game.speed = 0.7f;
    ship->updateShips(0);
    ASSERT_EQ(ship->aliens().size(), 1u);
    Aliens* alien = ship->aliens()[0].get();
    step(2);
    const CGPoint p = alien->position();
    const bool atTarget = p.x >= 200 && p.x <= 270 && p.y >= 144 && p.y <= 222;
    EXPECT_FALSE(atTarget) << p.x << "," << p.y;
}

TEST_F(PlayFaultsTest, AnEarthPictureReplacesOneWithItsTagInsteadOfStacking)
{
    step(2);
    game.HitsToEarth = 3;
    step(20);
    ASSERT_EQ(childrenTagged(19), 1);
    game.FPNeeded = 1;
    step(10);
    EXPECT_EQ(game.HitsToEarth, 2);
    EXPECT_EQ(childrenTagged(18), 1);
    EXPECT_EQ(childrenTagged(19), 1);
}

TEST_F(PlayFaultsTest, MusicPausedByAFreezeComesBackWhenTheGameEndsDuringIt)
{
    game.volume_on = true;
    ship->freezeBomb();
    EXPECT_EQ(GameSound::musicPausedBalance(), 1);
    game.HitsToEarth = 10;
    while (playSceneRunning() && elapsed() < 4) step();
    step(20);
    ASSERT_FALSE(playSceneRunning());
    EXPECT_EQ(GameSound::musicPausedBalance(), 0);
}

}  // namespace
