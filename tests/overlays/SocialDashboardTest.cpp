/*
 * Checks the dashboard overlay opened by the social gaming service: the order of delegate calls
 * around it, whether input goes to it or to the game, and the text it shows. The fixture starts
 * from OverlayTest's green scene, sets the harness clock and initializes the service with a
 * delegate that, like the game's, pauses the director and stops its frame driver once the
 * dashboard has appeared, then restarts both once it has gone. dashboardWillAppear and
 * dashboardWillDisappear are called at once, while the DidAppear and DidDisappear calls arrive
 * only on the next pass of the main run loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OverlayTestSupport.h"
#include "ZTDirectorDrivers.h"
#include "platform/SocialDashboard.h"
#include "platform/SocialGamingService.h"
#include "support/SoundFiles.h"

namespace {

using platform::SocialDashboard;
using platform::SocialGamingService;

// Does what the game's delegate does: the director is paused and its frame driver stopped
// while the dashboard is up.
struct GameLikeDelegate : platform::SocialGamingServiceDelegate {
    void dashboardWillAppear() override { calls += "WillAppear "; }
    void dashboardDidAppear() override
    {
        calls += "DidAppear ";
        ZTDirector::sharedDirector()->pause();
        ZTDirector::sharedDirector()->stopAnimation();
    }
    void dashboardWillDisappear() override { calls += "WillDisappear "; }
    void dashboardDidDisappear() override
    {
        calls += "DidDisappear ";
        ZTDirector::sharedDirector()->resume();
        ZTDirector::sharedDirector()->startAnimation();
    }
    // Asked before the dashboard appears; returning true means the game shows its own approval
    // screen, and the dashboard then leaves out the service's note.
    bool showCustomApprovalScreen() override
    {
        calls += "Approval? ";
        return gameShowsApproval;
    }
    std::string calls;
    bool gameShowsApproval = false;
};

class SocialDashboardTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        harness.clock().set({1700000000, 0});
        service.initialize("k", "s", "Zapnik", platform::PropertyList::dictionary(), delegate);
    }

    // Assumes the harness's director is a ZTRunLoopTimerDirector, since the cast is not checked.
    bool animating() const { return static_cast<ZTRunLoopTimerDirector*>(harness.director())->isAnimating(); }

    testsupport::ScratchDir scratch;
    // Built from `scratch`, which is declared just before it, so the directory exists first.
    SocialGamingService service{scratch.path()};
    std::shared_ptr<GameLikeDelegate> delegate = std::make_shared<GameLikeDelegate>();
};

TEST_F(SocialDashboardTest, DelegateHearsAppearAndDisappearInOrderWhileTheGameStopsDrawing)
{
    ASSERT_TRUE(animating());
    service.showLeaderboard("382923");
    EXPECT_EQ(delegate->calls, "Approval? WillAppear ");
    ASSERT_NE(SocialDashboard::current(), nullptr);
    pass();
    EXPECT_EQ(delegate->calls, "Approval? WillAppear DidAppear ");
    EXPECT_TRUE(harness.director()->isPaused());
    EXPECT_FALSE(animating());

    // The run loop alone keeps it on screen and feeds it.
    platform::GLSurface* host = platform::OverlayStack::shared().host();
    const uint64_t swaps = host->swapCount();
    // Five passes, with the clock moved 0.034 s before each; the director is stopped, so any new
    // swaps come from the run loop presenting the dashboard, and four swaps in five passes leave
    // room for one pass without a frame.
    for (int i = 0; i < 5; ++i) {
        harness.clock().advanceSeconds(0.034);
        pass();
    }
    EXPECT_GE(host->swapCount(), swaps + 4);
    // The canvas centre no longer shows the green frame, so the dashboard covers it.
    EXPECT_NE(presentedAt(240, 160), kFrameGreen);

    // Closing happens at once: current() is null before any pass, and only DidDisappear waits for
    // the next one.
    tap(100, 200);
    EXPECT_EQ(delegate->calls, "Approval? WillAppear DidAppear WillDisappear ");
    EXPECT_EQ(SocialDashboard::current(), nullptr);
    pass();
    EXPECT_EQ(delegate->calls, "Approval? WillAppear DidAppear WillDisappear DidDisappear ");
    EXPECT_FALSE(harness.director()->isPaused());
    EXPECT_TRUE(animating());
    EXPECT_EQ(layer->began, 0) << "the closing tap is the dashboard's";
    EXPECT_EQ(presentedAt(240, 160), kFrameGreen);
}

TEST_F(SocialDashboardTest, EscapeClosesItAndOtherKeysDoNot)
{
    service.showLeaderboard("382923");
    pass();
    // Return and Left reach the open dashboard but leave it up; only Escape closes it.
    key(platform::Key::Return);
    key(platform::Key::Left);
    pass();
    EXPECT_NE(SocialDashboard::current(), nullptr);
    key(platform::Key::Escape);
    pass();
    EXPECT_EQ(SocialDashboard::current(), nullptr);
    EXPECT_EQ(delegate->calls, "Approval? WillAppear DidAppear WillDisappear DidDisappear ");
}

TEST_F(SocialDashboardTest, ATouchThatBeganBeforeItOpenedDoesNotCloseIt)
{
    // The press goes down and is pumped before the dashboard opens, so this touch belongs to the
    // game's layer.
    press(100, 200, true);
    platform::Application::shared().pumpEvents();
    service.showLeaderboard("382923");
    press(100, 200, false);
    platform::Application::shared().pumpEvents();
    pass();
    EXPECT_NE(SocialDashboard::current(), nullptr);
    // The release goes to the game's layer rather than to the dashboard, which stays open.
    EXPECT_EQ(layer->ended, 1) << "the game sees the end of its own touch";
}

TEST_F(SocialDashboardTest, ShowsTheBoardsScoresBestFirstAndTheUnlockedAchievements)
{
    service.submitHighScore(1200, "382923");
    service.submitHighScore(98765, "382923");
    // A score on another board, which the dashboard for 382923 must not list.
    service.submitHighScore(5, "other");
    service.unlockAchievement("1048576");
    pass();
    service.showLeaderboard("382923");
    const std::string text = SocialDashboard::current()->text();
    EXPECT_NE(text.find("Zapnik · Leaderboard 382923"), std::string::npos) << text;
    // Scores are listed one per line, highest first, so 98765 comes before 1200 even though it was
    // submitted second.
    EXPECT_NE(text.find("98765\n1200\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\n5\n"), std::string::npos) << "another board's score: " << text;
    EXPECT_NE(text.find("2023-11-1"), std::string::npos) << "scores carry their day: " << text;
    EXPECT_NE(text.find("Achievement 1048576"), std::string::npos) << text;
    EXPECT_NE(text.find("kept on this computer"), std::string::npos) << "the service's own approval note";
}

TEST_F(SocialDashboardTest, AnEmptyBoardSaysSoAndAGameWithItsOwnApprovalGetsNoNote)
{
    // With the delegate answering true, the dashboard drops the service's own note.
    delegate->gameShowsApproval = true;
    service.showLeaderboard("382923");
    const std::string text = SocialDashboard::current()->text();
    EXPECT_NE(text.find("No scores yet"), std::string::npos) << text;
    EXPECT_NE(text.find("None unlocked yet"), std::string::npos) << text;
    EXPECT_EQ(text.find("kept on this computer"), std::string::npos) << text;
}

TEST_F(SocialDashboardTest, ASecondShowWhileOpenIsIgnored)
{
    service.showLeaderboard("382923");
    std::shared_ptr<SocialDashboard> first = SocialDashboard::current();
    service.showLeaderboard("382923");
    // The pass delivers the first show's DidAppear; the second show adds no approval question, no
    // WillAppear and no second overlay.
    pass();
    EXPECT_EQ(SocialDashboard::current(), first);
    EXPECT_EQ(platform::OverlayStack::shared().count(), 1u);
    EXPECT_EQ(delegate->calls, "Approval? WillAppear DidAppear ");
}

}  // namespace
