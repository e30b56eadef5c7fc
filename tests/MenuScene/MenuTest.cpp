/*
 * Drives the main menu in the harness: the sound switch, the scenery and button bar, the pressed
 * pictures, where each button leads and the prompts Play can open. The fixture resets the overlay
 * stack and stops the music around each test. runMenu builds the menu scene, keeps its two layers,
 * and either runs it or replaces the running scene with it. prompt and answer work on the last
 * visible AlertView. windowTap sends a click through the platform's event handling so an open
 * prompt can take it, and menuOverPausedGame leaves a game under the menu.
 */
#include <gtest/gtest.h>

#include "BouncingAliens/BouncingAliens.h"
#include "ButtonScene/ButtonScene.h"
#include "ButtonScene/FrontEndScreens.h"
#include "GameOver/GameOverScene.h"
#include "GameScene/GameScene.h"
#include "MenuScene/FrontEndTest.h"
#include "MenuScene/MenuMain.h"
#include "MenuScene/MenuScene.h"
#include "SimpleAudioEngine.h"
#include "ZTSprite.h"
#include "ZTTextureCache.h"
#include "ZTTransitionScene.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/EventPump.h"
#include "platform/OverlayStack.h"
#include "platform/RunLoop.h"

namespace {

using platform::AlertView;

class MenuTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        // Prompts left open by an earlier test would otherwise take this test's clicks.
        platform::OverlayStack::shared().reset();
        SimpleAudioEngine::sharedEngine()->stopBackgroundMusic();
    }
    void TearDown() override
    {
        platform::Application::shared().setTouchHandler(nullptr);
        platform::OverlayStack::shared().reset();
        SimpleAudioEngine::sharedEngine()->stopBackgroundMusic();
        FrontEndTest::TearDown();
    }
    void runMenu()
    {
        ZTScene* scene = MenuScene::MenuScene_main();
        ASSERT_NE(scene, nullptr);
        menu = layerOf<MenuMain>(scene);
        bar = layerOf<ButtonScene>(scene);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(bar, nullptr);
        // With a scene already running, as on the second pass of the Credits and More Games loop,
        // the menu replaces it and one step makes it the running scene.
        if (running()) {
            harness->director()->replaceScene(scene);
            step();
        } else {
            harness->run(scene);
        }
    }
    bool showsPicture(ZTSprite* sprite, const char* file) const
    {
        // Compares pointers: true only when the sprite uses the cache's texture stored under that
        // file name, and false for a null sprite.
        return sprite && sprite->texture() == ZTTextureCache::sharedTextureCache()->textureForKey(file);
    }

    // The open prompt's buttons, or none.
    static std::vector<std::string> prompt()
    {
        auto open = AlertView::visibleAlerts();
        return open.empty() ? std::vector<std::string>{} : open.back()->buttonTitles();
    }
    // Answers the open prompt; the answer arrives on the next pass of the run loop.
    void answer(int index)
    {
        auto open = AlertView::visibleAlerts();
        ASSERT_FALSE(open.empty());
        ASSERT_TRUE(open.back()->dismissWithClickedButtonIndex(index));
        platform::RunLoop::main().runOnce(0);
    }
    // A tap made on the window, through the platform's event handling (the open prompt takes
    // it first).
    void windowTap(CGPoint gl)
    {
        platform::Application& app = platform::Application::shared();
        // The handler hands each touch sample to the harness's view, so a click that no prompt
        // takes reaches the game as a normal touch.
        app.setTouchHandler([view = harness->view()](const platform::TouchSample& s) { view->handleTouchSample(s); });
        // The GL point becomes a view point and then window coordinates, where the injected press
        // and release land; pumpEvents then delivers them.
        const CGPoint w = harness->view()->convertPointFromViewToWindow(viewPoint(gl));
        platform::inject::mouseButton(harness->view()->windowId(), int(w.x), int(w.y), true);
        platform::inject::mouseButton(harness->view()->windowId(), int(w.x), int(w.y), false);
        app.pumpEvents();
    }

    // A game played for a second, paused under the armory, which led to the menu: the stack
    // holds the game and the menu. Returns the game.
    Ref<ZTScene> menuOverPausedGame()
    {
        // Retained so the game outlives its removal from the stack and tests can still ask whether
        // it runs.
        Ref<ZTScene> play(GameScene::scene(), kZTRetain);
        EXPECT_TRUE(play);
        if (!play) return play;
        harness->run(play);
        stepSeconds(1);
        EXPECT_TRUE(game.GameStartUp);
        // The armory goes on top of the game, then the menu replaces the armory, leaving the game
        // beneath: two scenes.
        harness->director()->pushScene(armoryScreen());
        step();
        harness->director()->replaceScene(MenuScene::MenuScene_main());
        step();
        EXPECT_EQ(harness->director()->sceneStackCount(), 2u);
        return play;
    }

    MenuMain* menu = nullptr;
    ButtonScene* bar = nullptr;
};

// Points in GL coordinates: the switch at the top right, and the bar's four buttons along the
// bottom at y 22, in the order of ButtonScene's button indices.
constexpr CGPoint kSwitch{455, 295};
constexpr CGPoint kScores{60, 22}, kCredits{180, 22}, kMoreGames{300, 22}, kPlay{420, 22};

TEST_F(MenuTest, TheSoundSwitchTogglesTheMusicAndRemembersIt)
{
    // VolumeState 1 stands for sound off here: the menu opens with the off picture and no music.
    services.defaults["VolumeState"] = "1";
    runMenu();
    EXPECT_TRUE(showsPicture(menu->volumeButton(), "button_soundoff.png"));
    EXPECT_FALSE(musicPlaying());

    windowTap(kSwitch);  // as the player's mouse does
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(services.defaults["VolumeState"], "0");
    EXPECT_TRUE(game.volume_on);
    EXPECT_TRUE(showsPicture(menu->volumeButton(), "button_soundon.png"));
    EXPECT_EQ(menu->volumeButton()->scale(), 1.0f);

    tap(kSwitch);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(services.defaults["VolumeState"], "1");
    EXPECT_FALSE(game.volume_on);
    EXPECT_TRUE(showsPicture(menu->volumeButton(), "button_soundoff.png"));
    EXPECT_EQ(playedCount("button.wav"), 2);
}

TEST_F(MenuTest, ASwitchTouchThatDoesNotBothBeginAndEndOnItChangesNothing)
{
    runMenu();
    press(kSwitch);
    EXPECT_FLOAT_EQ(menu->volumeButton()->scale(), 1.1f);
    moveTo({240, 160});
    EXPECT_EQ(menu->volumeButton()->scale(), 1.0f);
    release({240, 160});
    // A touch begun on the switch and ended off it, then one begun off it and ended on it. Neither
    // toggles, so nothing is written and the on picture stays.
    press(kSwitch);
    release({240, 160});
    press({240, 160});
    release(kSwitch);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(services.defaults.count("VolumeState"), 0u);
    EXPECT_TRUE(showsPicture(menu->volumeButton(), "button_soundon.png"));
}

TEST_F(MenuTest, TheMenuHasItsSceneryAndBar)
{
    runMenu();
    EXPECT_GE(menu->starCount(), 116);
    EXPECT_LE(menu->starCount(), 215);
    ASSERT_NE(menu->title(), nullptr);
    EXPECT_EQ(menu->title()->position(), (CGPoint{240, 235}));
    EXPECT_FALSE(harness->director()->displayFPS());
    const CGPoint places[] = {kScores, kCredits, kMoreGames, kPlay};
    for (int b = 0; b < ButtonScene::kButtons; ++b) {
        ASSERT_NE(bar->button(ButtonScene::Button(b)), nullptr);
        EXPECT_EQ(bar->button(ButtonScene::Button(b))->position(), places[b]);
    }
    // The title bobs 5 points up and back in 1.8 s.
    stepSeconds(0.9);
    // Half the bob, 0.9 s, puts the title near 235 + 5 = 240, and the full 1.8 s brings it back to
    // 235, each within half a point.
    EXPECT_NEAR(menu->title()->position().y, 240, 0.5);
    stepSeconds(0.9);
    EXPECT_NEAR(menu->title()->position().y, 235, 0.5);
}

TEST_F(MenuTest, AMeteorKeepsTheCoordinateItDoesNotDrawFromTheLastSpawn)
{
    runMenu();
    EXPECT_EQ(game.objs_spawn_x_menu, 0);
    EXPECT_EQ(game.objs_spawn_y_menu, 0);
    menu->updateSats(0);
    // A side spawn moves x to -30 or 510 and keeps the last y; a top or bottom spawn moves y to
    // -30 or 350 and keeps x. From (510, 120), for example, a next value of (510, -30) passes as a
    // bottom spawn.
    for (int i = 0; i < 40; ++i) {
        const int x = game.objs_spawn_x_menu, y = game.objs_spawn_y_menu;
        menu->updateObjects(0);
        const int nx = game.objs_spawn_x_menu, ny = game.objs_spawn_y_menu;
        const bool fromSide = (nx == -30 || nx == 510) && ny == y;
        const bool fromBottomOrTop = (ny == -30 || ny == 350) && nx == x;
        EXPECT_TRUE(fromSide || fromBottomOrTop) << x << "," << y << " -> " << nx << "," << ny;
    }
}

TEST_F(MenuTest, PressingAButtonShowsItsPressedPictureUntilTheTouchLeavesIt)
{
    runMenu();
    press(kPlay);
    ZTSprite* play = bar->button(ButtonScene::kPlay);
    // While pressed, the normal picture hides and a separate pressed picture at 1.1 stands in; the
    // sound plays on the press.
    EXPECT_FALSE(play->visible());
    ASSERT_NE(bar->pressedPicture(ButtonScene::kPlay), nullptr);
    EXPECT_FLOAT_EQ(bar->pressedPicture(ButtonScene::kPlay)->scale(), 1.1f);
    EXPECT_EQ(playedCount("button.wav"), 1);
    moveTo({240, 160});
    EXPECT_TRUE(play->visible());
    EXPECT_EQ(bar->pressedPicture(ButtonScene::kPlay), nullptr);
    // A release off the button, after the touch has left it, opens no prompt and keeps the same
    // bar running.
    release({240, 160});
    step();
    EXPECT_TRUE(prompt().empty());
    EXPECT_EQ(layerOf<ButtonScene>(running()), bar);
}

TEST_F(MenuTest, ScoresOpensTheLeaderboardAndClearsTheGameOverFlag)
{
    runMenu();
    game.GameOver = true;
    tap(kScores);
    EXPECT_EQ(services.leaderboardsShown, std::vector<std::string>{"382923"});
    EXPECT_FALSE(game.GameOver);
}

TEST_F(MenuTest, CreditsAndMoreGamesFollowInTheNextFrameWithoutAFade)
{
    for (CGPoint button : {kCredits, kMoreGames}) {
        runMenu();
        tap(button);
        step();
        EXPECT_NE(runningLayer<BouncingAliens>(), nullptr);
        EXPECT_EQ(dynamic_cast<ZTTransitionScene*>(running()), nullptr);
    }
}

TEST_F(MenuTest, PlayWithTheHelpSeenAndNoGameFadesToTheArmory)
{
    services.defaults["helpMenuShown"] = "1";
    game.GameStartUp = false;
    game.StartUps = 0;
    runMenu();
    // With the help seen and no game started, Play opens no prompt. A fade starts in the next
    // frame and is over by 0.55 s, and StartUps goes from 0 to 1.
    tap(kPlay);
    EXPECT_TRUE(prompt().empty());
    step();
    EXPECT_NE(dynamic_cast<ZTTransitionScene*>(running()), nullptr);
    stepSeconds(0.55);
    EXPECT_EQ(dynamic_cast<ZTTransitionScene*>(running()), nullptr);
    EXPECT_EQ(layerOf<ButtonScene>(running()), nullptr);
    EXPECT_EQ(game.StartUps, 1);
}

TEST_F(MenuTest, PromptsLeadFromTheTutorialOfferToANewGameInTheArmory)
{
    game.GameStartUp = true;
    game.PointsUpgrade = 0;
    game.StartUps = 4;
    runMenu();
    tap(kPlay);
    EXPECT_EQ(prompt(), (std::vector<std::string>{"Yes", "No"}));
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(AlertView::visibleAlerts().back()->title(), "Zapnik");
    EXPECT_EQ(AlertView::visibleAlerts().back()->message(), "Would you like to see the basic tutorial?");

    // While it is open the game's touches change nothing: the switch keeps its state.
    windowTap(kSwitch);
    windowTap(kPlay);
    step();
    // No VolumeState and still one prompt show that both clicks went to the prompt, not the menu.
    EXPECT_EQ(services.defaults.count("VolumeState"), 0u);
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);

    // Button 1 is No, which brings the continue-or-new prompt; there, button 1 is New Game.
    answer(1);
    EXPECT_EQ(prompt(), (std::vector<std::string>{"Continue", "New Game"}));
    EXPECT_EQ(AlertView::visibleAlerts().back()->message(),
              "Would you like to continue your current game or to start a new one?");
    answer(1);
    EXPECT_TRUE(prompt().empty());
    stepSeconds(0.6);
    EXPECT_EQ(dynamic_cast<ZTTransitionScene*>(running()), nullptr);
    EXPECT_EQ(layerOf<ButtonScene>(running()), nullptr);
    // A new game sets StartUps from 4 to 1 and PointsUpgrade from 0 to 3.
    EXPECT_EQ(game.StartUps, 1);
    EXPECT_EQ(game.PointsUpgrade, 3);
}

TEST_F(MenuTest, TheTutorialOfferAnsweredYesFadesToTheHelp)
{
    game.GameStartUp = true;
    runMenu();
    tap(kPlay);
    // Button 0 is Yes; the help that follows records helpMenuShown when it is built.
    answer(0);
    EXPECT_TRUE(prompt().empty());
    stepSeconds(0.6);
    EXPECT_EQ(services.defaults["helpMenuShown"], "1");
    EXPECT_EQ(layerOf<ButtonScene>(running()), nullptr);
}

TEST_F(MenuTest, ANewGameDropsThePausedGameAndCountsItsKills)
{
    services.defaults["helpMenuShown"] = "1";
    services.defaults["AliensShotAtTotal"] = "100";
    Ref<ZTScene> play = menuOverPausedGame();
    ASSERT_TRUE(play);
    // New Game adds the paused game's counts to the stored totals: 100 + 7 = 107 aliens, and 2
    // meteors onto no total gives 2. The running counts go back to 0.
    game.AliensShotAt = 7;
    game.MeteorsExploded = 2;

    tap(kPlay);
    ASSERT_EQ(prompt(), (std::vector<std::string>{"Continue", "New Game"}));
    answer(1);
    // The paused game is dropped as soon as the answer arrives, before any frame: one scene is
    // left and the game no longer runs.
    EXPECT_EQ(harness->director()->sceneStackCount(), 1u);
    EXPECT_FALSE(play->isRunning());
    stepSeconds(0.6);
    EXPECT_EQ(harness->director()->sceneStackCount(), 1u);
    EXPECT_EQ(services.defaults["AliensShotAtTotal"], "107");
    EXPECT_EQ(services.defaults["MeteorsExplodedTotal"], "2");
    EXPECT_EQ(services.defaults["AliensShotAtTalkingTotal"], "0");
    EXPECT_EQ(game.AliensShotAt, 0);
    EXPECT_EQ(game.PointsUpgrade, 3);
}

}  // namespace

namespace {

TEST_F(MenuTest, TheClosingScreenCountsTheGameAndLeadsToTheMenu)
{
    // Running the closing screen sets StartUps to 0 and stores the 4 meteors before any tap.
    game.StartUps = 3;
    game.MeteorsExploded = 4;
    ZTScene* over = GameOverScene::GameOver_main();
    ASSERT_NE(over, nullptr);
    harness->run(over);
    EXPECT_EQ(game.StartUps, 0);
    EXPECT_EQ(services.defaults["MeteorsExplodedTotal"], "4");
    tap({240, 35});  // "Tap here"
    stepSeconds(0.6);
    EXPECT_NE(runningLayer<MenuMain>(), nullptr);
}

}  // namespace

namespace {

TEST_F(MenuTest, ContinueLeadsThroughTheArmoryBackIntoThePausedGame)
{
    services.defaults["helpMenuShown"] = "1";
    Ref<ZTScene> play = menuOverPausedGame();
    ASSERT_TRUE(play);
    const int startUps = game.StartUps;

    tap(kPlay);
    answer(0);  // Continue
    stepSeconds(0.6);
    // The armory is pushed over the paused game, so its continue button at (303, 22) pops back to
    // that game, leaving one scene.
    EXPECT_EQ(harness->director()->sceneStackCount(), 2u);
    EXPECT_EQ(game.StartUps, startUps + 1);  // the armory of the game in progress: no reset
    tap({303, 22});  // the armory's continue button
    step(2);
    EXPECT_EQ(running(), play.get());
    EXPECT_EQ(harness->director()->sceneStackCount(), 1u);
}

}  // namespace
