/*
 * Builds and runs the in-window leaderboard overlay. showLeaderboard refuses a second dashboard,
 * asks the delegate about its approval screen and constructs a SocialDashboard. The constructor
 * lays out every text block once, from copies of the service's scores and achievements, and draw
 * only places those blocks at fixed canvas positions. open and close set and clear the weak slot
 * that current() reads and push or pop the overlay on the stack. Will-events go to the delegate at
 * once and did-events through the main run loop. A completed tap or Escape closes it.
 */
#include "SocialDashboard.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "Log.h"
#include "RunLoop.h"

namespace platform {

namespace {

// Layout in canvas points.
constexpr OverlayRect kPanel{16, 12, 448, 296};
constexpr float kPadding = 12;
constexpr float kTitleSize = 17, kHeadingSize = 13, kListSize = 11, kHintSize = 11;
constexpr float kColumnsTop = 70;
constexpr float kListTop = kColumnsTop + 20;
// The list runs from kListTop to 28 points above the panel's bottom, which leaves room for the
// hint: 12 + 296 - 90 - 28 = 190 points.
constexpr float kListHeight = kPanel.y + kPanel.height - kListTop - 28;
constexpr float kRankX = kPanel.x + kPadding, kRankWidth = 24;
constexpr float kScoreX = kRankX + kRankWidth + 4, kScoreWidth = 80;
constexpr float kDateX = kScoreX + kScoreWidth + 10, kDateWidth = 70;
constexpr float kAchievementsX = kDateX + kDateWidth + 14;
// The achievements take the rest of the row. Rank, score, date and achievements start at 28, 56,
// 146 and 230, which leaves 16 + 448 - 12 - 230 = 222 points.
constexpr float kAchievementsWidth = kPanel.x + kPanel.width - kPadding - kAchievementsX;
constexpr float kAchievementNameWidth = 128;
constexpr float kAchievementDateX = kAchievementsX + kAchievementNameWidth + 4;
// The achievement dates sit beside the names, from 362, and are 222 - 128 - 4 = 90 points wide.
constexpr float kAchievementDateWidth = kAchievementsWidth - kAchievementNameWidth - 4;

constexpr OverlayColor kShade{0, 0, 0, 0.55f};
constexpr OverlayColor kBorder{0.95f, 0.75f, 0.30f, 1};
constexpr OverlayColor kPanelColor{0.07f, 0.08f, 0.13f, 0.97f};
constexpr OverlayColor kTitleColor{1, 0.85f, 0.45f, 1};
constexpr OverlayColor kHeadingColor{0.55f, 0.85f, 1, 1};
constexpr OverlayColor kTextColor{0.92f, 0.93f, 0.97f, 1};
constexpr OverlayColor kDimColor{0.6f, 0.63f, 0.7f, 1};

// Only one dashboard is up at a time.
std::weak_ptr<SocialDashboard>& openDashboard()
{
    // Weak, so this slot owns nothing; lock() gives null once close() resets it or no owner
    // remains.
    static std::weak_ptr<SocialDashboard> dashboard;
    return dashboard;
}

// The list font's size at which `lines` lines fit the list's height (a full board of 20 does):
// line heights are whole points, so the size steps down until they fit.
float listFontSize(size_t lines)
{
    float size = kListSize;
    TextExtent line;
    // The size drops a quarter point at a time and stops at 4 points even if the lines still
    // overflow; a failed measurement also stops it. For example, 20 lines fit 190 points only when
    // a line is at most 9.5 points high.
    while (size > 4 && measureText("0", kOverlayFont, size, &line) && float(lines) * line.height > kListHeight)
        size -= 0.25f;
    return size;
}

std::string dayOf(double seconds)
{
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[16] = "";
    // If localtime_r fails, the buffer stays empty and the row shows a blank date. The day is in
    // the machine's local time zone.
    if (localtime_r(&t, &local)) std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}


}  // namespace

void SocialGamingService::showLeaderboard(const std::string& leaderboardId)
{
    // Only one dashboard can be open; a second request is just logged.
    if (SocialDashboard::current()) {
        logLine("Social gaming: the dashboard is open already");
        return;
    }
    // The delegate is asked before open() sends will-appear, as the delegate is promised. A game
    // with its own approval screen gets no note.
    const bool gameShowsItsOwnApproval = delegateShowsCustomApprovalScreen();
    auto dashboard = std::make_shared<SocialDashboard>(*this, leaderboardId, !gameShowsItsOwnApproval);
    dashboard->open();
}

std::shared_ptr<SocialDashboard> SocialDashboard::current() { return openDashboard().lock(); }

SocialDashboard::SocialDashboard(SocialGamingService& service, std::string leaderboardId, bool withApprovalNote)
    : service_(service), leaderboardId_(std::move(leaderboardId))
{
    const float inner = kPanel.width - 2 * kPadding;
    const std::string name = service_.displayName().empty() ? "Leaderboard" : service_.displayName() + " · Leaderboard";
    title_ = OverlayText(name + " " + leaderboardId_, kTitleSize, inner, TextAlignment::Center);
    if (withApprovalNote)
        note_ = OverlayText("Scores and achievements are kept on this computer only.", kListSize, inner,
                            TextAlignment::Center);

    const std::vector<SocialGamingService::Score> board = service_.highScores(leaderboardId_);
    const std::vector<SocialGamingService::Achievement> unlocked = service_.unlockedAchievements();
    // Both lists share one font size, fitted to the longer list, so their rows line up.
    const float listSize = listFontSize(std::max(board.size(), unlocked.size()));

    std::string ranks, scores, dates;
    int rank = 0;
    for (const SocialGamingService::Score& s : board) {
        ranks += std::to_string(++rank) + ".\n";
        scores += std::to_string(s.score) + "\n";
        dates += dayOf(s.date) + "\n";
    }
    // Each row was written with a trailing newline; dropping the last one makes the block end on
    // its final row.
    for (std::string* column : {&ranks, &scores, &dates})
        if (!column->empty()) column->pop_back();  // no empty line after the last
    if (rank == 0) dates = "No scores yet";
    scoresHeading_ = OverlayText("High scores", kHeadingSize, kDateX + kDateWidth - kRankX, TextAlignment::Left);
    ranks_ = OverlayText(ranks, listSize, kRankWidth, TextAlignment::Right, kListHeight);
    scores_ = OverlayText(scores, listSize, kScoreWidth, TextAlignment::Right, kListHeight);
    dates_ = OverlayText(dates, listSize, kDateWidth, TextAlignment::Left, kListHeight);
    // With no scores, the note was built at the date column's width, and the swap moves it into
    // scores_. It is then drawn at kScoreX, under the heading, and dates_ takes the empty score
    // text.
    if (rank == 0) std::swap(dates_, scores_);  // the empty note stands under the heading

    std::string names, days;
    for (const SocialGamingService::Achievement& a : unlocked) {
        names += "Achievement " + a.identifier + "\n";
        days += dayOf(a.date) + "\n";
    }
    for (std::string* column : {&names, &days})
        if (!column->empty()) column->pop_back();
    if (names.empty()) names = "None unlocked yet";
    achievementsHeading_ = OverlayText("Achievements", kHeadingSize, kAchievementsWidth, TextAlignment::Left);
    achievements_ = OverlayText(names, listSize, kAchievementNameWidth, TextAlignment::Left, kListHeight);
    achievementDates_ = OverlayText(days, listSize, kAchievementDateWidth, TextAlignment::Left, kListHeight);
    hint_ = OverlayText("Tap or press Escape to close", kHintSize, inner, TextAlignment::Center);
}

void SocialDashboard::open()
{
    open_ = true;
    // weak_from_this and shared_from_this need a shared_ptr owner, which showLeaderboard's
    // make_shared provides. The slot is set first, so current() already returns this dashboard
    // inside will-appear.
    openDashboard() = weak_from_this();
    service_.tellDelegate(SocialGamingService::DashboardEvent::WillAppear);
    OverlayStack::shared().open(shared_from_this());
    // Appeared once the run loop has shown it.
    SocialGamingService* service = &service_;
    // The posted call captures only the service, so it holds no reference to the dashboard.
    RunLoop::postToMain([service] { service->tellDelegate(SocialGamingService::DashboardEvent::DidAppear); });
}

bool SocialDashboard::close()
{
    // open_ makes a second close (Escape after a tap, or an explicit call) do nothing, so the
    // disappear events go out once.
    if (!open_) return false;
    open_ = false;
    // The overlay stack may hold the last reference: keep this one to the end of the call.
    std::shared_ptr<SocialDashboard> self = shared_from_this();
    service_.tellDelegate(SocialGamingService::DashboardEvent::WillDisappear);
    OverlayStack::shared().close(this);
    // The slot is cleared only after will-disappear, so a showLeaderboard made from that callback
    // is still refused.
    openDashboard().reset();
    SocialGamingService* service = &service_;
    RunLoop::postToMain([service] { service->tellDelegate(SocialGamingService::DashboardEvent::DidDisappear); });
    return true;
}

std::string SocialDashboard::text() const
{
    std::string all;
    // The blocks come in drawing order; empty ones, such as an absent note or empty rank and date
    // columns, add no line.
    for (const OverlayText* t : {&title_, &note_, &scoresHeading_, &ranks_, &scores_, &dates_, &achievementsHeading_,
                                 &achievements_, &achievementDates_, &hint_})
        if (!t->text().empty()) all += t->text() + (t->text().back() == '\n' ? "" : "\n");
    return all;
}

void SocialDashboard::draw(OverlayCanvas& canvas)
{
    canvas.shadedPanel(kPanel, kShade, kBorder, kPanelColor);
    canvas.text(title_, kPanel.x + kPadding, kPanel.y + kPadding, kTitleColor);
    canvas.text(note_, kPanel.x + kPadding, kPanel.y + kPadding + 24, kDimColor);
    canvas.text(scoresHeading_, kRankX, kColumnsTop, kHeadingColor);
    canvas.text(ranks_, kRankX, kListTop, kDimColor);
    canvas.text(scores_, kScoreX, kListTop, kTextColor);
    canvas.text(dates_, kDateX, kListTop, kDimColor);
    canvas.text(achievementsHeading_, kAchievementsX, kColumnsTop, kHeadingColor);
    canvas.text(achievements_, kAchievementsX, kListTop, kTextColor);
    canvas.text(achievementDates_, kAchievementDateX, kListTop, kDimColor);
    // The hint is placed by its own measured height, so it rests on the panel's bottom padding.
    canvas.text(hint_, kPanel.x + kPadding, kPanel.y + kPanel.height - kPadding - hint_.height(), kDimColor);
}

void SocialDashboard::touch(TouchPhase phase, float, float)
{
    // A whole tap closes it: a touch that began before it opened does not.
    if (phase == TouchPhase::Began) touchedDown_ = true;
    // Cancelled clears the flag, so the Ended that may follow cannot close the dashboard.
    if (phase == TouchPhase::Cancelled) touchedDown_ = false;
    if (phase == TouchPhase::Ended && touchedDown_) close();
}

void SocialDashboard::keyPressed(Key key)
{
    if (key == Key::Escape) close();
}

}  // namespace platform
