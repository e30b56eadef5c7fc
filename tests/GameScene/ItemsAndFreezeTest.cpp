// Item effects by kind, and the freeze: attackers paused and tinted for five seconds, the
// spawners stopped and started again, the pause kept across a visit to the armory.
#include "PlaySceneFixture.h"
#include "ZTNodeIntervalActions.h"
#include "ZTPointExtension.h"

namespace {

class ItemsAndFreezeTest : public PlaySceneTest {
protected:
    // An item of `kind` in the path of ship 1's next bullet, shot on the next frame.
    void pickUp(const std::string& kind)
    {
        ZTNode* burst = ZTNode::node();
        burst->setPosition({240, 279});
        ship->addChild(burst);
        ship->removeEmitterSats(burst);
        ship->setItemKind(kind);
        ship->updateBullets(0);
        step();
    }
};

TEST_F(ItemsAndFreezeTest, AWeaponPointWithEveryLevelBoughtIsWorthSixPoints)
{
    game.button1 = game.button2 = game.button3 = game.button4 = game.button5 = game.button6 = 3;
    game.PointsUpgrade = 0;
    game.score = 10;
    pickUp("WP");
    EXPECT_EQ(game.score, 16);
    EXPECT_EQ(game.PointsUpgrade, 0);
    EXPECT_EQ(services.defaults["HelpWeaponPoint"], "1");
}

TEST_F(ItemsAndFreezeTest, AWeaponPointOtherwiseAddsOneToSpend)
{
    pickUp("WP");
    EXPECT_EQ(game.PointsUpgrade, 4);
    EXPECT_TRUE(game.WP_upd);
}

TEST_F(ItemsAndFreezeTest, EarthLifeHealsOnlyWhenTheBarShowsHits)
{
    game.score = 0;
    pickUp("EL");
    EXPECT_EQ(game.score, 6);
    EXPECT_EQ(game.FPNeeded, 0);
    game.HitsToEarth = game.HealthUpdateNum = 2;
    pickUp("EL");
    step(3);
    EXPECT_EQ(game.FPNeeded, 0);
    EXPECT_EQ(game.HitsToEarth, 1);
}

TEST_F(ItemsAndFreezeTest, TheNecktieDuringABossDrainIsWorthTwoThousandNineHundredNinetyNine)
{
    game.score = 100;
    ship->deductBossPoints(0);
    EXPECT_EQ(game.score, 95);
    pickUp("Hopplet_Necktie");
    EXPECT_EQ(game.score, 95 + 2999);
    EXPECT_EQ(services.achievements, std::vector<std::string>{"475814"});
}

TEST_F(ItemsAndFreezeTest, AFreezeHoldsTheFieldForFiveSecondsAndSurvivesTheArmory)
{
    runUntil(3.5);
    Aliens* alien = BlueAlien::alien();
    ship->addAlien(alien, {60, 250});
    alien->runAction(ZTMoveTo::actionWithDuration(20, CGPoint{240, 184}));
    step(2);
    pickUp("FB");
    EXPECT_TRUE(ship->freezeOn());
    EXPECT_EQ(playedCount("freezebomb.wav"), 1);
    EXPECT_EQ(alien->color().b, 180);
    const CGPoint frozen = alien->position();
    step(30);
    EXPECT_EQ(alien->position(), frozen);
    // Into the armory and back: the layer's resume must not thaw the field.
    tap({120, 20});
    step(25);
    tap({240, 160});
    step(25);
    ASSERT_TRUE(playSceneRunning());
    // Re-entering the stage resumes every child for the one frame before the layer pauses
    // them again.
    const CGPoint back = alien->position();
    EXPECT_LT(ztpDistance(back, frozen), 1.0f);
    step(30);
    EXPECT_EQ(alien->position(), back);
    step(30 * 3);
    EXPECT_FALSE(ship->freezeOn());
    EXPECT_EQ(alien->color().b, 255);
    step(5);
    EXPECT_NE(alien->position(), frozen);
}

}  // namespace
