/*
 * Checks when the rating prompt asks and what each answer does, driving a RatePrompt with a manual
 * clock, a UserDefaults store in a scratch directory and an opener that records each link it is
 * handed. The fixture clears the overlay stack before and after each test so no alert is carried
 * into the next one. launches() counts launches on a timeline measured in days, and answer()
 * clicks a button of the one open alert and then runs one pass of the main loop so the answer
 * reaches the prompt. Where a test checks what a later run would see, it rereads the store file
 * from disk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AlertView.h"
#include "platform/Clock.h"
#include "platform/OverlayStack.h"
#include "platform/RatePrompt.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "support/ManualClockTest.h"
#include "support/SoundFiles.h"

namespace {

using platform::AlertView;
using platform::RatePrompt;

// Seconds in one day; launches() multiplies its spacing in days by it.
constexpr double kDay = 24 * 60 * 60;
constexpr const char* kLink = "https://store.example.com/zapnik?mt=8&id=1";

class RatePromptTest : public ManualClockTest {
protected:
    void SetUp() override
    {
        ManualClockTest::SetUp();
        platform::OverlayStack::shared().reset();
    }
    void TearDown() override
    {
        platform::OverlayStack::shared().reset();
        ManualClockTest::TearDown();
    }

    // Builds a prompt on the fixture's store whose opener appends each link it is given to
    // `opened` and reports success; the store is held by pointer, so it must outlive the prompt.
    std::shared_ptr<RatePrompt> prompt(std::string link = kLink)
    {
        return std::make_shared<RatePrompt>(&store, std::move(link), [this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }

    // `count` launches, one every `daysApart` days; the launch numbers (from 1) that asked.
    std::vector<int> launches(RatePrompt& p, int count, double daysApart)
    {
        std::vector<int> asked;
        // Launch i happens (i - 1) × daysApart days after the start, because the clock moves only
        // after each launch: for 10 launches 5/9 of a day apart, the tenth falls on day 5.
        for (int i = 1; i <= count; ++i) {
            if (p.countLaunch()) asked.push_back(i);
            clock.advanceSeconds(daysApart * kDay);
        }
        return asked;
    }

    // Answers the open prompt and lets the answer arrive.
    void answer(int button)
    {
        ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
        AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(button);
        platform::RunLoop::main().runOnce(0);
        EXPECT_TRUE(AlertView::visibleAlerts().empty());
    }

    testsupport::ScratchDir scratch;
    // Declared after `scratch`, so its directory exists when the store is built.
    platform::UserDefaults store{scratch.path()};
    std::vector<std::string> opened;
};

TEST_F(RatePromptTest, AsksOnceTenLaunchesAndFiveDaysHaveBothPassed)
{
    struct Case {
        int count;
        double daysApart;
        std::vector<int> asked;
    };
    // Together the cases fix the rule: a launch asks only when at least ten launches have been
    // counted and at least five days have passed since the first. At half a day apart, launch 10
    // falls on day 4.5 and does not ask, while launch 11 falls on day 5 and does.
    const Case cases[] = {
        {10, 5.0 / 9, {10}},         // the tenth launch lands exactly on day five
        {10, 0.5, {}},               // ten launches in four and a half days
        {12, 0.5, {11}},             // ... so the first launch after day five asks
        {9, 1.0, {}},                // days enough, launches not
        {20, 0.01, {}},              // many launches, days not
    };
    for (const Case& c : cases) {
        // Each case gets its own store directory, named from its count and spacing, so launches
        // counted in one case do not carry into the next.
        platform::UserDefaults fresh(scratch.path() + "/case" + std::to_string(c.count) + "-" +
                                     std::to_string(c.daysApart));
        auto p = std::make_shared<RatePrompt>(&fresh, kLink, [](std::string_view) { return true; });
        EXPECT_EQ(launches(*p, c.count, c.daysApart), c.asked) << c.count << " launches " << c.daysApart << " days apart";
        // Clears the alert that an asking case left open before the next case runs.
        platform::OverlayStack::shared().reset();
    }
}

TEST_F(RatePromptTest, ShowsTheQuestionWithItsThreeAnswers)
{
    auto p = prompt();
    ASSERT_EQ(launches(*p, 10, 1), std::vector<int>{10});
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    const AlertView& alert = *AlertView::visibleAlerts()[0];
    EXPECT_EQ(alert.title(), "Rate Zapnik");
    EXPECT_NE(alert.message().find("rate it"), std::string::npos);
    EXPECT_EQ(alert.buttonTitles(), (std::vector<std::string>{"Rate", "Remind me later", "No, thanks"}));
}

TEST_F(RatePromptTest, RateOpensTheStoreLinkAndNeverAsksAgain)
{
    auto p = prompt();
    launches(*p, 10, 1);
    answer(RatePrompt::kRateButton);
    EXPECT_EQ(opened, std::vector<std::string>{kLink});
    // Thirty more launches a day apart, far past both thresholds, still never ask.
    EXPECT_TRUE(launches(*p, 30, 1).empty());
    // Kept in the store's file: a later run does not ask either.
    platform::UserDefaults reread(scratch.path());
    EXPECT_TRUE(reread.boolForKey(RatePrompt::kAnsweredKey));
}

TEST_F(RatePromptTest, NoThanksNeverAsksAgainAndOpensNothing)
{
    auto p = prompt();
    launches(*p, 10, 1);
    answer(RatePrompt::kNoButton);
    EXPECT_TRUE(launches(*p, 30, 1).empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatePromptTest, RemindMeLaterCountsLaunchesAndDaysAfresh)
{
    auto p = prompt();
    launches(*p, 10, 1);
    // "Later" restarts both counts from the moment of the answer. Ten launches over 0.9 days and
    // an eleventh at day 1 do not ask; four more days bring day 5, so the next launch does.
    answer(RatePrompt::kLaterButton);
    EXPECT_EQ(launches(*p, 10, 0.1), std::vector<int>{}) << "ten launches, but in one day";
    EXPECT_EQ(launches(*p, 1, 0), std::vector<int>{}) << "launch 11 of the new count, day 1";
    clock.advanceSeconds(4 * kDay);
    EXPECT_EQ(launches(*p, 1, 0), std::vector<int>{1});
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatePromptTest, AnUnansweredPromptAsksAgainAtTheNextLaunch)
{
    auto p = prompt();
    launches(*p, 10, 1);
    // The prompt opened at launch 10 is still up, so this launch does not open a second one.
    EXPECT_FALSE(p->countLaunch()) << "not twice in one run";
    platform::OverlayStack::shared().reset();  // the program ended with the prompt up
    auto nextRun = prompt();
    // The new prompt reads the same store, where ten launches and ten days are already recorded,
    // so its very first launch asks.
    EXPECT_TRUE(nextRun->countLaunch());
}

TEST_F(RatePromptTest, CountsAreKeptInTheStoreFile)
{
    auto p = prompt();
    launches(*p, 4, 1);
    platform::UserDefaults reread(scratch.path());
    EXPECT_EQ(reread.integerForKey(RatePrompt::kLaunchCountKey), 4);
    // The first launch's time is stored in whole seconds; since launches() counts before it
    // advances, this is the clock's time before any advance.
    EXPECT_EQ(reread.integerForKey(RatePrompt::kFirstLaunchKey), 1700000000);
}

TEST_F(RatePromptTest, WithoutAStoreLinkItNeverAsksNorCounts)
{
    auto p = prompt("");
    EXPECT_TRUE(launches(*p, 40, 1).empty());
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    // Without a link nothing is written, so the key is absent rather than zero.
    EXPECT_EQ(store.objectForKey(RatePrompt::kLaunchCountKey), nullptr);
}

}  // namespace
