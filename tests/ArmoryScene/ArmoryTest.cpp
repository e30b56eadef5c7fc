// The armory: purchases and refunds on touch-down with their values and sounds, locked lines,
// the clone change, the exits, and a new game's reset whatever path leads to its play scene.
#include "ArmoryScene/ArmoryMain.h"
#include "ArmoryScene/ArmoryScene.h"
#include "GameScene/ScreenTestSupport.h"
#include "GameScene/StatBar.h"
#include "Help/HelpScene.h"
#include "ZTBitmapFontAtlas.h"
#include "ZTSprite.h"

namespace {

// Touch points of the buttons the tests press, in the coordinates tap and press take.
constexpr CGPoint kRapidPlus = {182, 84};
constexpr CGPoint kRapidMinus = {77, 84};
constexpr CGPoint kClonePlus = {182, 255};
constexpr CGPoint kLightningPlus = {399, 84};
constexpr CGPoint kContinue = {303, 22};
constexpr CGPoint kMenu = {177, 22};
constexpr CGPoint kHelp = {455, 295};

class ArmoryTest : public ScreenTest {
protected:
    // The armory as the first screen, entered with StartUps as given.
    ArmoryMain* openArmory(int startUps)
    {
        // Set before the scene is built; each entry raises StartUps by one (0 to 1, 1 to 2), and
        // an entry with 0 resets the game.
        game.StartUps = startUps;
        return open<ArmoryMain>(ArmoryScene::ArmoryScene_main());
    }
    // Steps until a screen of the kind runs, at most two seconds.
    template <class Layer>
    Layer* waitFor()
    {
        // Checks before each step, so a screen already running returns at once; nullptr after 60
        // steps.
        for (int i = 0; i < 60; ++i) {
            if (Layer* layer = runningLayer<Layer>()) return layer;
            step();
        }
        return nullptr;
    }
};

TEST_F(ArmoryTest, ANewGameStartsWithThreePointsAndRapidFireFollowsTheDirectionOfTheChange)
{
    // What the last game left behind.
    game.PointsUpgrade = 0;
    game.button2 = 3;
    game.bullet_speed = 0.2f;
    game.WentToGameScene = true;
    ArmoryMain* armory = openArmory(0);
    ASSERT_NE(armory, nullptr);
    // Entering with StartUps 0 resets points, levels, speeds and WentToGameScene whatever the last
    // game left.
    EXPECT_EQ(game.StartUps, 1);
    EXPECT_EQ(game.PointsUpgrade, 3);
    for (int n : {game.button1, game.button2, game.button3, game.button4, game.button5, game.button6}) EXPECT_EQ(n, 0);
    EXPECT_FLOAT_EQ(game.bullet_speed, 0.8f);
    EXPECT_FLOAT_EQ(game.shotspeed, 2.0f);
    EXPECT_FALSE(game.WentToGameScene);
    EXPECT_EQ(armory->pointsLabel()->string(), "3");

    // Three purchases spend all three points, each playing button.wav with 3.0, and take rapid
    // fire to level 3: bullet_speed 0.2, shotspeed 1.8.
    for (int i = 0; i < 3; ++i) tap(kRapidPlus);
    EXPECT_EQ(game.button2, 3);
    EXPECT_FLOAT_EQ(game.bullet_speed, 0.2f);
    EXPECT_FLOAT_EQ(game.shotspeed, 1.8f);
    EXPECT_EQ(game.PointsUpgrade, 0);
    EXPECT_EQ(playedAt("button.wav", 3.0f), 3);
    EXPECT_EQ(armory->pointsLabel()->string(), "0");

    // With no points left a purchase only plays error.wav.
    tap(kRapidPlus);
    EXPECT_EQ(playedAt("error.wav", 0.4f), 1);
    EXPECT_EQ(game.button2, 3);
    EXPECT_EQ(game.PointsUpgrade, 0);
    EXPECT_FLOAT_EQ(game.bullet_speed, 0.2f);

    // A refund from level 3 to 2 returns a point and sets bullet_speed 0.5 and shotspeed 1.9.
    tap(kRapidMinus);
    EXPECT_EQ(game.button2, 2);
    EXPECT_FLOAT_EQ(game.bullet_speed, 0.5f);
    EXPECT_FLOAT_EQ(game.shotspeed, 1.9f);
    EXPECT_EQ(game.PointsUpgrade, 1);
    EXPECT_EQ(armory->pointsLabel()->string(), "1");
    ASSERT_NE(armory->levelPicture(2), nullptr);
    EXPECT_EQ(armory->levelPicture(2)->position(), (CGPoint{133, 47}));

    // Down to 1 and up again: 0.45 on the way up.
    tap(kRapidMinus);
    // Level 1 reached by a refund gives 0.7, and level 2 then reached by a purchase gives 0.45,
    // not the 0.5 a refund to level 2 gave.
    EXPECT_FLOAT_EQ(game.bullet_speed, 0.7f);
    tap(kRapidPlus);
    EXPECT_FLOAT_EQ(game.bullet_speed, 0.45f);
    // A refund below level 1 is refused.
    for (int i = 0; i < 2; ++i) tap(kRapidMinus);
    EXPECT_EQ(game.button2, 0);
    tap(kRapidMinus);
    EXPECT_EQ(game.button2, 0);
    EXPECT_EQ(game.PointsUpgrade, 3);
    EXPECT_EQ(playedAt("error.wav", 0.4f), 2);
}

TEST_F(ArmoryTest, ALockedLineRefusesAndAnUnlockedOneTakesALevel)
{
    ArmoryMain* armory = openArmory(0);
    ASSERT_NE(armory, nullptr);
    // A locked line has no level picture, and its plus plays only error.wav.
    EXPECT_EQ(armory->levelPicture(3), nullptr);
    tap(kLightningPlus);
    EXPECT_EQ(game.button3, 0);
    EXPECT_EQ(game.PointsUpgrade, 3);
    EXPECT_EQ(playedAt("error.wav", 0.4f), 1);
    EXPECT_EQ(playedAt("button.wav", 3.0f), 0);

    // The armory is opened again after the key is set, which resets the game once more since
    // StartUps is 0.
    services.defaults["LightningUnlocked"] = "1";
    armory = openArmory(0);
    ASSERT_NE(armory, nullptr);
    EXPECT_NE(armory->levelPicture(3), nullptr);
    tap(kLightningPlus);
    EXPECT_EQ(game.button3, 1);
    EXPECT_EQ(game.LightningUpgrade, 1);
    EXPECT_EQ(game.PointsUpgrade, 2);
}

TEST_F(ArmoryTest, ACloneChangeAsksForTheNewShipsOnlyDuringAGame)
{
    openArmory(0);
    tap(kClonePlus);
    // On the first entry the new clone count is kept without UpdateShips.
    EXPECT_EQ(game.iNumShips, 2);
    EXPECT_FALSE(game.UpdateShips);

    // A second entry (the pause during the game).
    openArmory(1);
    // The second entry keeps the level bought before, so no reset happened, and a clone change now
    // sets UpdateShips.
    EXPECT_EQ(game.StartUps, 2);
    EXPECT_EQ(game.button1, 1);
    tap(kClonePlus);
    EXPECT_EQ(game.iNumShips, 3);
    EXPECT_TRUE(game.UpdateShips);
}

TEST_F(ArmoryTest, PurchasesHappenOnTouchDownAndTheHelpIconClicksSoftly)
{
    ArmoryMain* armory = openArmory(0);
    // The purchase happens on touch-down; the button grows to 1.14 while the finger is on it and
    // shrinks when it leaves, and releasing elsewhere undoes nothing.
    press(kRapidPlus);
    EXPECT_EQ(game.button2, 1);
    EXPECT_FLOAT_EQ(armory->plusButton(2)->scale(), 1.14f);
    moveTo({240, 200});
    EXPECT_FLOAT_EQ(armory->plusButton(2)->scale(), 1.0f);
    release({240, 200});
    EXPECT_EQ(game.button2, 1);

    press(kHelp);
    // The help icon plays button.wav with 1.0 instead of the 3.0 of purchases.
    EXPECT_EQ(playedAt("button.wav", 1.0f), 1);
    EXPECT_FLOAT_EQ(armory->helpButton()->scale(), 1.14f);
    moveTo({240, 200});
    release({240, 200});
    EXPECT_FLOAT_EQ(armory->helpButton()->scale(), 1.0f);

    press(kContinue);
    // The continue button is hidden while held and shown again once the finger slides off.
    EXPECT_FALSE(armory->continueButton()->visible());
    moveTo({240, 200});
    EXPECT_TRUE(armory->continueButton()->visible());
    release({240, 200});
}

TEST_F(ArmoryTest, VisitsBeforePlayingNeverCarryTheLastGameIntoTheNext)
{
    // A game has just ended.
    game.StartUps = 0;
    game.score = 120;
    game.minutes = 3;
    game.seconds = 20;
    game.smartbombs = 1;
    game.GameOver = true;

    // Help icon, help, armory again, continue.
    openArmory(0);
    tap(kHelp);
    HelpMain* help = waitFor<HelpMain>();
    ASSERT_NE(help, nullptr);
    tap({240, 160});
    step(20);
    tap({240, 160});
    ASSERT_NE(waitFor<ArmoryMain>(), nullptr);
    // StartUps is already 2 on the return, so the zeroed score checked below doesn't rest on a
    // first entry to the armory.
    EXPECT_EQ(game.StartUps, 2);
    tap(kContinue);
    StatBar* bar = waitFor<StatBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.minutes, 0);
    EXPECT_EQ(game.seconds, 0);
    EXPECT_EQ(game.smartbombs, 3);
    EXPECT_FALSE(game.GameOver);
}

TEST_F(ArmoryTest, TheMenuAndBackBeforePlayingStartsAtZeroToo)
{
    // With this key set the menu's play leads back to the armory, as the waitFor below requires.
    services.defaults["helpMenuShown"] = "1";
    game.StartUps = 0;
    game.score = 300;
    game.minutes = 5;
    openArmory(0);
    tap(kMenu);
    step(20);
    EXPECT_EQ(runningLayer<ArmoryMain>(), nullptr);
    // The menu's play, the help seen.
    tap({420, 22});
    ASSERT_NE(waitFor<ArmoryMain>(), nullptr);
    tap(kContinue);
    ASSERT_NE(waitFor<StatBar>(), nullptr);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.minutes, 0);
}

TEST_F(ArmoryTest, ContinuePopsThePausedGameOnce)
{
    ZTScene* paused = ZTScene::node();
    harness->run(paused);
    game.WentToGameScene = true;
    game.StartUps = 1;
    harness->director()->pushScene(ArmoryScene::ArmoryScene_main());
    step();
    ASSERT_NE(runningLayer<ArmoryMain>(), nullptr);
    // Two releases before the switch.
    tap(kContinue);
    tap(kContinue);
    step(3);
    EXPECT_EQ(running(), paused);
    EXPECT_TRUE(game.isArmoryScreen2);
    EXPECT_TRUE(game.isArmoryScreen);
}

}  // namespace

namespace {

TEST_F(ArmoryTest, APressedContinueButtonIsDrawnGreen)
{
    ArmoryMain* armory = openArmory(0);
    ASSERT_NE(armory, nullptr);
    step();
    // A point on the continue button, read before and after the press to compare colours.
    const ztColor4B before = harness->pixelAt(265, 30);
    press(kContinue);
    step();
    const ztColor4B after = harness->pixelAt(265, 30);
    EXPECT_GT(after.g, after.r) << int(after.r) << "," << int(after.g) << "," << int(after.b);
    EXPECT_GT(after.g, after.b);
    // Before the press the colour is not green-dominant, so the change comes from the press.
    EXPECT_FALSE(before.g > before.r && before.g > before.b);
}

}  // namespace
