// The game-over screen: the tally and final score, the locale's digit grouping, one score
// submission, the share balloon, the lifetime totals in the settings file, and the way back.
#include <cstdlib>
#include <optional>
#include <string>

#include "GameOver/GameOverMain.h"
#include "GameOver/GameOverScene.h"
#include "GameScene/ScreenTestSupport.h"
#include "ZTLabel.h"
#include "ZTSprite.h"
#include "platform/SocialGamingService.h"
#include "platform/UserDefaults.h"
#include "support/SoundFiles.h"

namespace {

// Adds a scratch directory and saved copies of LC_ALL and LOCPATH, so a test can switch the
// process locale and have it put back.
class GameOverTest : public ScreenTest {
protected:
    void TearDown() override
    {
        ScreenTest::TearDown();
        // Runs after the base teardown; restore does nothing for a variable that was never
        // remembered.
        restore("LC_ALL", savedLcAll);
        restore("LOCPATH", savedLocPath);
    }
    GameOverMain* openGameOver() { return open<GameOverMain>(GameOverScene::GameOver_main()); }
    // An English locale made for the test, in effect for numbers from now on.
    bool useEnglishLocale()
    {
        // Compiles the en_US source with the UTF-8 charmap into the scratch directory, throwing
        // away localedef's output.
        const std::string command =
            "localedef -i en_US -f UTF-8 '" + scratch.file("en_US.UTF-8") + "' >/dev/null 2>&1";
        // On failure the environment is left untouched and the caller skips the test.
        if (std::system(command.c_str()) != 0) return false;
        // Saved before the setenv calls below, so restore can bring back the values the process
        // started with.
        remember("LC_ALL", savedLcAll);
        remember("LOCPATH", savedLocPath);
        // LOCPATH makes the C library look in the scratch directory, where the name given in
        // LC_ALL finds the locale compiled above.
        setenv("LOCPATH", scratch.path().c_str(), 1);
        setenv("LC_ALL", "en_US.UTF-8", 1);
        return true;
    }
    // An environment variable's value (none: unset), put back at the end.
    static void remember(const char* name, std::optional<std::optional<std::string>>& saved)
    {
        const char* value = std::getenv(name);
        // The inner optional is empty when the variable was unset; restore then unsets it rather
        // than setting an empty value.
        saved = value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::optional<std::string>>& saved)
    {
        // An empty outer optional means remember was never called, so nothing was changed.
        if (!saved) return;
        if (*saved) setenv(name, (*saved)->c_str(), 1);
        else unsetenv(name);
    }

    testsupport::ScratchDir scratch;
    // Outer empty: not remembered; inner empty: the variable was unset at the time.
    std::optional<std::optional<std::string>> savedLcAll, savedLocPath;
};

TEST_F(GameOverTest, AScoreAloneIsTheFinalScoreAndIsSubmittedOnce)
{
    game.score = 120;
    GameOverMain* screen = openGameOver();
    ASSERT_NE(screen, nullptr);
    // Sixty frames pass before the checks, so a second submission on a later frame would show up
    // in the count below.
    step(60);
    EXPECT_EQ(game.finalscore, 120);
    EXPECT_EQ(screen->scoreLabel()->string(), "Score: 120");
    EXPECT_EQ(screen->tallyCell(0, 0)->string(), "Points accummulated:");
    EXPECT_EQ(screen->tallyCell(0, 1)->string(), "120");
    EXPECT_EQ(screen->tallyCell(0, 3)->string(), "120");
    EXPECT_EQ(screen->tallyCell(0, 3)->position(), (CGPoint{330, 222}));
    EXPECT_EQ(screen->tallyCell(0, 1)->position(), (CGPoint{247, 220}));
    // Row 7 shows the x500 multiplier even with a count of zero, which gives a product of 0.
    EXPECT_EQ(screen->tallyCell(7, 2)->string(), "x500");
    EXPECT_EQ(screen->tallyCell(7, 3)->string(), "0");
    ASSERT_EQ(services.submittedScores.size(), 1u);
    // The one submission pairs the final score with board "382923".
    EXPECT_EQ(services.submittedScores[0], (std::pair<int64_t, std::string>{120, "382923"}));
    EXPECT_EQ(game.StartUps, 0);
    EXPECT_EQ(playedCount("gameover.wav"), 1);
    // The screen's star count falls in the same 67..166 range as the Backdrop test's.
    EXPECT_GE(screen->starCount(), 67);
    EXPECT_LE(screen->starCount(), 166);
}

TEST_F(GameOverTest, CountsAndProductsAreGroupedByTheLocaleAndTheOtherCountsAreNot)
{
    // Grouping checks only make sense under a known locale, so the test is skipped when one cannot
    // be built.
    if (!useEnglishLocale()) GTEST_SKIP() << "localedef could not make an English locale";
    game.score = 1000;
    game.AliensShotAt = 4;
    game.bossesHit = 2;
    game.smartbombsCollected = 1;
    game.BFLCompleted = 1;
    GameOverMain* screen = openGameOver();
    ASSERT_NE(screen, nullptr);
    // Worked sum: 1000 points + 100 (row 3) + 250 (row 6) + 500 (row 7, the one BFL at x500) =
    // 1850; the 12 left over is what the four aliens add.
    EXPECT_EQ(game.finalscore, 1862);
    EXPECT_EQ(screen->scoreLabel()->string(), "Score: 1,862");
    // The accumulated points are grouped as "1,000" under en_US.
    EXPECT_EQ(screen->tallyCell(0, 1)->string(), "1,000");
    EXPECT_EQ(screen->tallyCell(3, 3)->string(), "100");
    EXPECT_EQ(screen->tallyCell(6, 3)->string(), "250");
    EXPECT_EQ(screen->tallyCell(7, 3)->string(), "500");

    // Thousands of items: the count ungrouped, its product grouped.
    game = GameState{};
    game.ItemsPickedUp = 1500;
    screen = openGameOver();
    ASSERT_NE(screen, nullptr);
    // 1500 items at 3 points each give 4500: the count cell stays "1500" while its product and the
    // score are grouped.
    EXPECT_EQ(screen->tallyCell(5, 1)->string(), "1500");
    EXPECT_EQ(screen->tallyCell(5, 3)->string(), "4,500");
    EXPECT_EQ(screen->scoreLabel()->string(), "Score: 4,500");
}

TEST_F(GameOverTest, EachTapOnTheBalloonPostsOneOfTheThreeTexts)
{
    game.score = 77;
    GameOverMain* screen = openGameOver();
    ASSERT_NE(screen, nullptr);
    // The balloon's own position serves as the tap point.
    const CGPoint balloon = screen->balloon()->position();
    for (int i = 0; i < 3; ++i) tap(balloon);
    ASSERT_EQ(services.posts.size(), 3u);
    for (const std::string& post : services.posts) {
        bool known = false;
        // Each post must match one of share texts 1 to 3 built for 77 points.
        for (int choice = 1; choice <= 3; ++choice) known |= post == screen->shareText(choice, 77);
        EXPECT_TRUE(known) << post;
        EXPECT_NE(post.find(" 77 points"), std::string::npos) << post;
    }
    EXPECT_EQ(screen->shareText(2, 77), "survived the #Zapnik invasion & got 77 points! Can you top that?");
    // After the taps the balloon is back at its normal scale.
    EXPECT_FLOAT_EQ(screen->balloon()->scale(), 1.0f);
}

TEST_F(GameOverTest, LifetimeTotalsGrowAndReachTheSettingsFile)
{
    // XDG_DATA_HOME is saved and pointed at the scratch directory, so the file-backed stores below
    // read and write there.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
    // Purging both shared stores makes them reopen under the new directory; dropping the recording
    // services sends the score to the platform's social client.
    platform::UserDefaults::purgeStandardUserDefaults();
    platform::SocialGamingService::purgeShared();
    GameServices::setShared(nullptr);
    // A prior total of 10 is written to disk before the game over, so the screen must add to it.
    platform::UserDefaults::standardUserDefaults().setInteger("AliensShotAtTotal", 10);
    ASSERT_TRUE(platform::UserDefaults::standardUserDefaults().synchronize());

    game.AliensShotAt = 5;
    game.MeteorsExploded = 2;
    ASSERT_NE(openGameOver(), nullptr);
    // A quit without the store's own flush: what the file holds.
    platform::UserDefaults::purgeStandardUserDefaults();
    platform::UserDefaults& reread = platform::UserDefaults::standardUserDefaults();
    // 10 stored + 5 from this game = 15, read back from the file after the in-memory store was
    // dropped.
    EXPECT_EQ(reread.integerForKey("AliensShotAtTotal"), 15);
    EXPECT_EQ(reread.integerForKey("MeteorsExplodedTotal"), 2);
    EXPECT_EQ(reread.integerForKey("AliensShotAtTalkingTotal"), 0);
    // The talking total is written even at 0, so the key exists.
    EXPECT_TRUE(reread.objectForKey("AliensShotAtTalkingTotal"));
    // The score reached the social client's file.
    ASSERT_EQ(platform::SocialGamingService::shared().highScores("382923").size(), 1u);

    // Both stores are purged again so later tests do not use ones bound to this scratch directory.
    platform::UserDefaults::purgeStandardUserDefaults();
    platform::SocialGamingService::purgeShared();
    if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST_F(GameOverTest, TapHereLeadsBackToTheMenu)
{
    GameOverMain* screen = openGameOver();
    ASSERT_NE(screen, nullptr);
    const CGPoint button = screen->tapHereButton()->position();
    press(button);
    // Pressing alone enlarges the button to 1.1 and plays the sound; the release then leads away
    // within 30 frames.
    EXPECT_FLOAT_EQ(screen->tapHereButton()->scale(), 1.1f);
    EXPECT_EQ(playedCount("button.wav"), 1);
    release(button);
    step(30);
    EXPECT_EQ(runningLayer<GameOverMain>(), nullptr);
    EXPECT_NE(running(), nullptr);
}

TEST_F(GameOverTest, MeteorsDriftInFromTheEdges)
{
    GameOverMain* screen = openGameOver();
    ASSERT_NE(screen, nullptr);
    const int before = static_cast<int>(screen->children()->count());
    // 1.23 × 30 × 3 = 110.7, truncated to 110, plus 3 frames of margin = 113 frames, enough for
    // three meteors to appear.
    step(int(1.23 * 30 * 3) + 3);
    EXPECT_EQ(static_cast<int>(screen->children()->count()), before + 3);
    // A spawn coordinate lies 30 outside the 480×320 screen on one side: x of -30 or 510, or y of
    // -30 or 350.
    EXPECT_TRUE(game.objs_spawn_x_go == -30 || game.objs_spawn_x_go == 510 || game.objs_spawn_y_go == -30 ||
                game.objs_spawn_y_go == 350);
}

}  // namespace
