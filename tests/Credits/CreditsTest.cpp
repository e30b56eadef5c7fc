// The credits: the version line from the build, the lines from the build settings, the bar with
// its own button inert, and the back zones.
#include "Credits/CreditsScene.h"
#include "GameScene/ScreenTestSupport.h"
#include "MoreGames/MoreGamesScene.h"
#include "ZTLabel.h"
#include "ZapnikBuildSettings.h"
#include "platform/AlertView.h"
#include "platform/ResourceBundle.h"
#include "platform/RunLoop.h"

namespace {

// Fixture for the credits screen; openCredits() opens the credits scene and hands back its
// CreditsMain layer, which every test asserts is non-null before use.
class CreditsTest : public ScreenTest {
protected:
    CreditsMain* openCredits() { return open<CreditsMain>(CreditsScene::CreditsScene_main()); }
};

TEST_F(CreditsTest, TheVersionAndTheCreditsComeFromTheBuild)
{
    CreditsMain* credits = openCredits();
    ASSERT_NE(credits, nullptr);
    // The version line must match both the bundle's version and the build constant, so the two
    // sources have to agree.
    EXPECT_EQ(credits->line(1)->string(), "Zapnik v" + platform::bundleVersion());
    EXPECT_EQ(credits->line(1)->string(), "Zapnik v" + std::string(zapnik::build::kVersion));
    EXPECT_EQ(credits->line(2)->string(), zapnik::build::kCreditsMakerName);
    EXPECT_EQ(credits->line(12)->string(), zapnik::build::kCreditsPerson2);
    EXPECT_EQ(credits->line(6)->string(), "Game development & design");
    EXPECT_EQ(credits->line(4)->color().g, 255);
    EXPECT_EQ(credits->line(4)->color().r, 0);
    EXPECT_EQ(credits->line(5)->color().r, 255);
    EXPECT_EQ(credits->line(12)->position(), (CGPoint{258, 77}));
}

TEST_F(CreditsTest, ItsOwnButtonIsInertAndMoreGamesSwitchesAtOnce)
{
    ASSERT_NE(openCredits(), nullptr);
    // (180, 22) falls on the credits' own bar button; two frames later the credits layer is still
    // running and no button sound has played.
    tap({180, 22});
    step(2);
    EXPECT_NE(runningLayer<CreditsMain>(), nullptr);
    EXPECT_EQ(playedCount("button.wav"), 0);
    // The More Games button plays its sound at once, on the tap itself, and the next frame already
    // runs MoreGames.
    tap({300, 22});
    EXPECT_EQ(playedCount("button.wav"), 1);
    step(1);
    EXPECT_NE(runningLayer<MoreGames>(), nullptr);
}

TEST_F(CreditsTest, ItsBarAsksAsTheMenusDoesAndLeavesGameOverAlone)
{
    using platform::AlertView;
    ASSERT_NE(openCredits(), nullptr);
    // GameOver is set first so the test can show that the leaderboard button, which shows board
    // "382923", leaves the flag untouched.
    game.GameOver = true;
    tap({60, 22});
    EXPECT_EQ(services.leaderboardsShown, std::vector<std::string>{"382923"});
    EXPECT_TRUE(game.GameOver);

    // The help not seen yet and a game in progress: the tutorial offer, then the game's choice,
    // with the copy's own flag (the menu's stays clear).
    game.GameStartUp = true;
    // With GameStartUp set, this button opens the tutorial offer; button index 1 is clicked and a
    // single run-loop pass brings up the Continue/New Game choice.
    tap({420, 22});
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(AlertView::visibleAlerts().back()->message(), "Would you like to see the basic tutorial?");
    ASSERT_TRUE(AlertView::visibleAlerts().back()->dismissWithClickedButtonIndex(1));
    platform::RunLoop::main().runOnce(0);
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(AlertView::visibleAlerts().back()->buttonTitles(), (std::vector<std::string>{"Continue", "New Game"}));
    EXPECT_FALSE(game.ClickedPlay);
    // Clicking index 0 of that choice closes every alert without setting ClickedPlay, and GameOver
    // stays true.
    ASSERT_TRUE(AlertView::visibleAlerts().back()->dismissWithClickedButtonIndex(0));
    platform::RunLoop::main().runOnce(0);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_TRUE(game.GameOver);
}

TEST_F(CreditsTest, TheEdgesLeadBackToTheMenuExceptTheRightOneAfterAGame)
{
    struct Case {
        CGPoint at;
        bool gameOver, leaves;
    };
    for (const Case c : {Case{{10, 200}, false, true}, Case{{460, 200}, false, true}, Case{{460, 200}, true, false},
                         Case{{10, 200}, true, true}, Case{{10, 30}, false, false}}) {
        // A fresh harness and an empty sound log for each case, so every case starts on a new
        // scene and counts only its own sounds.
        harness.reset();
        harness = std::make_unique<GameHarness>();
        played.clear();
        game.GameOver = c.gameOver;
        ASSERT_NE(openCredits(), nullptr);
        tap(c.at);
        step(1);
        EXPECT_EQ(runningLayer<CreditsMain>() == nullptr, c.leaves) << c.at.x << "," << c.at.y << " " << c.gameOver;
        // A tap that leaves plays exactly one button sound, and a tap that stays plays none.
        EXPECT_EQ(playedAt("button.wav", 3.0f), c.leaves ? 1 : 0);
    }
}

}  // namespace
