/*
 * Exercises the social gaming client against a scratch folder and a manual clock. Leaderboards,
 * achievements and shared texts are written to a file in that folder. A second client built on the
 * same path reads them back, which is how persistence across a restart is checked. Callbacks
 * passed to score submission are posted to the main run loop rather than run at once, so tests
 * drain it with runPosted before checking them. Other tests cover secrecy of the key and secret,
 * one-time initialisation with a held delegate, and recovery when the file is corrupt or is not a
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/SocialGamingService.h"
#include "support/ManualClockTest.h"
#include "support/SoundFiles.h"

namespace {

using platform::PropertyList;
using platform::SocialGamingService;

// Appends one word per delegate call, each followed by a space, so a whole sequence compares as
// one string; approval is what showCustomApprovalScreen answers and can be changed while the
// client holds the delegate.
struct RecordingDelegate : platform::SocialGamingServiceDelegate {
    void dashboardWillAppear() override { calls += "WillAppear "; }
    void dashboardDidAppear() override { calls += "DidAppear "; }
    void dashboardWillDisappear() override { calls += "WillDisappear "; }
    void dashboardDidDisappear() override { calls += "DidDisappear "; }
    void userLoggedIn(const std::string& userId) override { calls += "LoggedIn(" + userId + ") "; }
    bool showCustomApprovalScreen() override { return approval; }
    std::string calls;
    bool approval = false;
};

// Orientation 3 is read back through settings() after initialisation, which shows the settings are
// stored.
PropertyList gameSettings()
{
    PropertyList settings;
    settings.set(platform::kSocialSettingDashboardOrientation, PropertyList::integer(3));
    settings.set(platform::kSocialSettingInvertNotifications, PropertyList::boolean(true));
    settings.set(platform::kSocialSettingPromptToPostAchievementUnlock, PropertyList::boolean(true));
    settings.set(platform::kSocialSettingDisableUserGeneratedContent, PropertyList::boolean(true));
    return settings;
}

class SocialGamingServiceTest : public ManualClockTest {
protected:
    testsupport::ScratchDir scratch;
};

TEST_F(SocialGamingServiceTest, BoardsKeepTheirBestTwentyScoresWithDatesAcrossARestart)
{
    {
        SocialGamingService client(scratch.path());
        // 25 scores, one a second, out of order: 300 + 10 i at odd seconds, 100 + 10 i at even.
        for (int i = 0; i < 25; ++i) {
            // For i = 0 this gives 100 at second 0 and for i = 1 it gives 310 at second 1; even i
            // give 100 to 340, odd i give 310 to 530, the largest from i = 23 at second 23.
            const int64_t score = (i % 2 ? 300 : 100) + 10 * i;
            EXPECT_TRUE(client.submitHighScore(score, "382923"));
            clock.advanceSeconds(1);
        }
        // Goes to a separate board, so board 382923 ends with 26 submissions, of which the best 20
        // remain; this value needs more than 32 bits and must round-trip whole.
        EXPECT_TRUE(client.submitHighScore(INT64_C(5000000000), "other"));
        // The loop advanced the clock 25 seconds, so this second 310 is dated 25 seconds after the
        // start and must sort after the earlier one.
        EXPECT_TRUE(client.submitHighScore(310, "382923"));  // equal to the one made at 1
    }
    // A new client on the same folder sees only what the first one wrote to disk.
    SocialGamingService client(scratch.path());
    const auto scores = client.highScores("382923");
    ASSERT_EQ(scores.size(), SocialGamingService::kScoresKept);
    for (size_t i = 1; i < scores.size(); ++i) EXPECT_GE(scores[i - 1].score, scores[i].score) << i;
    EXPECT_EQ(scores.front().score, 530);
    EXPECT_DOUBLE_EQ(scores.front().date, 1700000023.0);
    // Equal scores: the earlier first, each with its own date.
    const auto first310 = std::find_if(scores.begin(), scores.end(), [](const auto& s) { return s.score == 310; });
    ASSERT_LE(first310 + 2, scores.end());
    EXPECT_EQ((first310 + 1)->score, 310);
    EXPECT_DOUBLE_EQ(first310->date, 1700000001.0);
    EXPECT_DOUBLE_EQ((first310 + 1)->date, 1700000025.0);
    // The six lowest (100 to 200) fell out.
    EXPECT_EQ(scores.back().score, 220);
    ASSERT_EQ(client.highScores("other").size(), 1u);
    EXPECT_EQ(client.highScores("other")[0].score, INT64_C(5000000000));
    EXPECT_TRUE(client.highScores("none").empty());
}

TEST_F(SocialGamingServiceTest, AScoreBelowAFullBoardIsNotKeptButStillSucceeds)
{
    SocialGamingService client(scratch.path());
    for (int i = 0; i < 20; ++i) client.submitHighScore(1000 + i, "b");
    int succeeded = 0, failed = 0;
    // The board exists but the score is below all 20 kept ones: still reported as success, and the
    // success callback is queued.
    EXPECT_TRUE(client.submitHighScore(5, "b", [&] { ++succeeded; }, [&](const std::string&) { ++failed; }));
    testing::internal::CaptureStderr();
    // An empty identifier is refused at once, yet its failure callback is still queued and runs
    // later.
    EXPECT_FALSE(client.submitHighScore(5, "", [&] { ++succeeded; }, [&](const std::string&) { ++failed; }));
    EXPECT_FALSE(client.submitHighScore(5, "bad\nid", {}, {}));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("bad leaderboard identifier"), std::string::npos) << log;
    EXPECT_EQ(succeeded + failed, 0);  // callbacks come from the run loop, later
    platform::RunLoop::main().runPosted();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 1);
    // The lowest kept score is still 1000, so the 5 was not stored.
    EXPECT_EQ(client.highScores("b").back().score, 1000);
}

TEST_F(SocialGamingServiceTest, AnAchievementUnlockedTwiceIsRecordedOnce)
{
    {
        SocialGamingService client(scratch.path());
        EXPECT_TRUE(client.unlockAchievement("418524"));
        clock.advanceSeconds(60);
        // A repeated unlock answers false and keeps the first date; otherwise the 60-second
        // advance would show in the date checked below.
        EXPECT_FALSE(client.unlockAchievement("418524"));
        EXPECT_TRUE(client.unlockAchievement("419804"));
        EXPECT_FALSE(client.unlockAchievement(""));
    }
    SocialGamingService client(scratch.path());
    clock.advanceSeconds(60);
    EXPECT_FALSE(client.unlockAchievement("418524"));  // also after a restart
    // Listed in order of unlocking, each with the clock time of its first unlock: 418524 at the
    // start, 419804 sixty seconds later.
    const auto unlocked = client.unlockedAchievements();
    ASSERT_EQ(unlocked.size(), 2u);
    EXPECT_EQ(unlocked[0].identifier, "418524");
    EXPECT_DOUBLE_EQ(unlocked[0].date, 1700000000.0);  // the first unlock's date
    EXPECT_EQ(unlocked[1].identifier, "419804");
    EXPECT_DOUBLE_EQ(unlocked[1].date, 1700000060.0);
}

TEST_F(SocialGamingServiceTest, ShareTextsAreRecordedAndLogged)
{
    SocialGamingService client(scratch.path());
    const std::string text = "survived the #Zapnik invasion & got 1,234 points! Can you top that?";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(client.postSocialText(text));
    // Texts with a line break, or with no text, are refused and never reach the log, as the search
    // for "two" shows.
    EXPECT_FALSE(client.postSocialText("two\nlines"));
    EXPECT_FALSE(client.postSocialText(""));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Shared: " + text + "\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("two"), std::string::npos);
    // With the text above this makes 61 posts; posts 10 to 59 remain, so the oldest are dropped
    // first.
    for (int i = 0; i < 60; ++i) client.postSocialText("post " + std::to_string(i));
    SocialGamingService again(scratch.path());
    const auto posts = again.postedTexts();
    ASSERT_EQ(posts.size(), SocialGamingService::kPostsKept);
    EXPECT_EQ(posts.front().text, "post 10");
    EXPECT_EQ(posts.back().text, "post 59");
}

// Joins the name and raw bytes of every regular file under the folder, so one substring search
// covers both names and contents.
std::string everythingIn(const std::string& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        all += entry.path().filename().string() + "\n" + bytes.str();
    }
    return all;
}

TEST_F(SocialGamingServiceTest, ProductKeyAndSecretAppearInNoLogLineAndNoFile)
{
    const std::string key = "K3yK3yK3yK3yK3yK3yK3";
    const std::string secret = "S3cr3tS3cr3tS3cr3tS3cr3tS3cr3tS3cr3tS3cr3";
    auto delegate = std::make_shared<RecordingDelegate>();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
        SocialGamingService client(scratch.path());
        client.initialize(key, secret, "Zapnik", gameSettings(), delegate);
        // The second, ignored initialisation logs a line, which must not print the key or secret
        // either.
        client.initialize(key, secret, "Zapnik", gameSettings(), delegate);
        client.submitHighScore(120, "382923");
        client.unlockAchievement("418554");
        client.postSocialText("scored 120 points!");
        client.applicationWillResignActive();
        client.applicationDidBecomeActive();
        // Runs posted work such as the login notice while output is still being captured.
        platform::RunLoop::main().runPosted();
    }
    const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    const std::string files = everythingIn(scratch.path());
    ASSERT_NE(files.find("social.plist"), std::string::npos);
    ASSERT_NE(files.find("418554"), std::string::npos);  // the scan sees the data
    ASSERT_NE(output.find("Shared: scored 120"), std::string::npos);  // and the log
    // Eight-character prefixes are searched too, so a partly printed key or secret also fails the
    // test.
    for (const std::string& hidden : {key, secret, key.substr(0, 8), secret.substr(0, 8)}) {
        EXPECT_EQ(output.find(hidden), std::string::npos) << output;
        EXPECT_EQ(files.find(hidden), std::string::npos);
    }
}

TEST_F(SocialGamingServiceTest, InitialisesOnceAndKeepsTheDelegateForTheRun)
{
    SocialGamingService client(scratch.path());
    auto delegate = std::make_shared<RecordingDelegate>();
    std::weak_ptr<RecordingDelegate> watch = delegate;
    client.initialize("", "", "Zapnik", gameSettings(), delegate);
    // With the test's own reference dropped, only the client's copy can keep the delegate alive.
    delegate.reset();
    ASSERT_FALSE(watch.expired());  // the client holds it
    testing::internal::CaptureStderr();
    client.initialize("", "", "Other", PropertyList(), std::make_shared<RecordingDelegate>());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("second initialisation is ignored"), std::string::npos) << log;
    EXPECT_TRUE(client.isInitialized());
    EXPECT_EQ(client.displayName(), "Zapnik");
    EXPECT_EQ(client.settings().find(platform::kSocialSettingDashboardOrientation)->intValue(), 3);

    // The login notice is posted to the run loop, so it lands in the record only now, before the
    // dashboard events.
    platform::RunLoop::main().runPosted();
    using Event = SocialGamingService::DashboardEvent;
    for (Event e : {Event::WillAppear, Event::DidAppear, Event::WillDisappear, Event::DidDisappear})
        client.tellDelegate(e);
    EXPECT_EQ(watch.lock()->calls, "LoggedIn(local) WillAppear DidAppear WillDisappear DidDisappear ");
    EXPECT_FALSE(client.delegateShowsCustomApprovalScreen());
    // The answer is read from the delegate on each call, not fixed at initialisation.
    watch.lock()->approval = true;
    EXPECT_TRUE(client.delegateShowsCustomApprovalScreen());

    EXPECT_TRUE(client.isActive());
    client.applicationWillResignActive();
    EXPECT_FALSE(client.isActive());
    client.applicationDidBecomeActive();
    EXPECT_TRUE(client.isActive());
}

TEST_F(SocialGamingServiceTest, ACorruptFileIsMovedAsideAndTheClientStartsEmpty)
{
    // A property list cut off after its first key, so it cannot be parsed.
    std::ofstream(scratch.file("social.plist")) << "<plist><dict><key>Leaderboards</key>";
    testing::internal::CaptureStderr();
    SocialGamingService client(scratch.path());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("social.plist.bad"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(scratch.file("social.plist.bad")));
    EXPECT_TRUE(client.unlockedAchievements().empty());
    EXPECT_TRUE(client.unlockAchievement("1"));
    EXPECT_EQ(SocialGamingService(scratch.path()).unlockedAchievements().size(), 1u);
}

}  // namespace

namespace {

// Something that is no file in its place is left there; the client keeps its data in memory.
TEST_F(SocialGamingServiceTest, AFolderInPlaceOfTheFileIsLeftAndTheClientKeepsItsDataInMemory)
{
    const std::string file = scratch.file("social.plist");
    std::filesystem::create_directory(file);
    std::ofstream(file + "/inside") << "x";
    testing::internal::CaptureStderr();
    SocialGamingService client(scratch.path());
    int failures = 0;
    EXPECT_TRUE(client.submitHighScore(500, "b", nullptr, [&](const std::string&) { ++failures; }));
    EXPECT_TRUE(client.unlockAchievement("1"));
    platform::RunLoop::main().runPosted();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(file + " is not a regular file"), std::string::npos) << log;
    // No write error is logged and the failure callback never runs, while the score stays readable
    // in memory.
    EXPECT_EQ(log.find("cannot"), std::string::npos) << log;
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(client.highScores("b").size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(std::filesystem::exists(file + "/inside"));
    EXPECT_FALSE(std::filesystem::exists(file + ".bad"));
}

}  // namespace
