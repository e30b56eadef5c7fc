// The dashboard (`showLeaderboard`) is defined with the in-window overlays.
#include "SocialGamingService.h"

#include <algorithm>

#include "Clock.h"
#include "Log.h"
#include "RunLoop.h"

namespace platform {

namespace {

// The file name, and the label used in log lines and passed to the store file.
constexpr const char* kSocialFileName = "social.plist";
constexpr const char* kSocialWhat = "Social gaming";
// Property-list dates count from 2001-01-01 UTC, the platform clock from 1970.
constexpr double kReferenceDate = 978307200;
// Byte limits checked by isPlainText; longer input is refused, not cut.
constexpr size_t kMaxIdentifier = 64;
constexpr size_t kMaxText = 1000;
// The player as the local service knows them.
constexpr const char* kLocalUser = "local";

// shared() creates the client on first use and purgeShared() destroys it; the next shared() builds
// a new client that reloads the file.
std::unique_ptr<SocialGamingService>& sharedClient()
{
    static std::unique_ptr<SocialGamingService> client;
    return client;
}

double now() { return clock().now().toSeconds(); }

// Printable text without control characters, of a bounded length.
bool isPlainText(std::string_view text, size_t maxBytes)
{
    // The limit counts bytes, and bytes of 0x80 and above pass, so UTF-8 text is accepted if it
    // fits. Empty text is refused.
    if (text.empty() || text.size() > maxBytes) return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// Each entry is a dictionary holding key and "date". The date is shifted from the platform clock's
// epoch by subtracting kReferenceDate, and forEachDatedEntry adds it back on load.
PropertyList dated(const char* key, PropertyList value, double date)
{
    PropertyList entry;
    entry.set(key, std::move(value));
    entry.set("date", PropertyList::date(date - kReferenceDate));
    return entry;
}

// Calls `take`(value, date) for each entry of the array `list` that is a dictionary holding a
// `key` of the `type` and a date; entries of another shape (a hand-edited file) are skipped.
template <typename Take>
void forEachDatedEntry(const PropertyList* list, const char* key, PropertyList::Type type, Take take)
{
    // A missing list, or one that is not an array, reads as empty.
    if (!list || !list->isArray()) return;
    for (const PropertyList& entry : list->values()) {
        if (!entry.isDictionary()) continue;
        const PropertyList* value = entry.find(key);
        const PropertyList* date = entry.find("date");
        if (!value || value->type() != type || !date || date->type() != PropertyList::Type::Date) continue;
        take(*value, date->dateValue() + kReferenceDate);
    }
}

// Higher score first; between equal scores, the earlier one ranks higher. For example, (90, t=5)
// comes before (90, t=7), which comes before (80, t=1).
bool better(const SocialGamingService::Score& a, const SocialGamingService::Score& b)
{
    return a.score != b.score ? a.score > b.score : a.date < b.date;
}


}  // namespace

// The file is read only here. After that the in-memory lists hold the data, and save() rewrites
// the whole file from them.
SocialGamingService::SocialGamingService(std::string folder) : file_(std::move(folder), kSocialFileName, kSocialWhat)
{
    load();
}

SocialGamingService& SocialGamingService::shared()
{
    auto& client = sharedClient();
    // dataFolder() is consulted on the first use only.
    if (!client) client = std::make_unique<SocialGamingService>(dataFolder());
    return *client;
}

void SocialGamingService::purgeShared() { sharedClient().reset(); }

void SocialGamingService::load()
{
    const PropertyList data = file_.load();
    // Each key of the Leaderboards dictionary is a board id, and the value at the same index is
    // that board's array.
    if (const PropertyList* boards = data.find("Leaderboards"); boards && boards->isDictionary()) {
        for (size_t i = 0; i < boards->count(); ++i) {
            std::vector<Score> scores;
            forEachDatedEntry(&boards->values()[i], "score", PropertyList::Type::Integer,
                              [&](const PropertyList& value, double date) { scores.push_back({value.integerValue(), date}); });
            // Sorting and trimming here let a hand-edited file with unordered or extra entries
            // still meet the rule submitHighScore relies on: each board sorted by better and no
            // longer than kScoresKept. stable_sort keeps the file's order among exact ties.
            std::stable_sort(scores.begin(), scores.end(), better);
            if (scores.size() > kScoresKept) scores.resize(kScoresKept);
            boards_.emplace_back(boards->keys()[i], std::move(scores));
        }
    }
    forEachDatedEntry(data.find("Achievements"), "identifier", PropertyList::Type::String,
                      [&](const PropertyList& value, double date) {
                          // If an identifier repeats, only the first entry read is kept.
                          if (!hasAchievement(value.stringValue())) achievements_.push_back({value.stringValue(), date});
                      });
    forEachDatedEntry(data.find("Posts"), "text", PropertyList::Type::String,
                      [&](const PropertyList& value, double date) { posts_.push_back({value.stringValue(), date}); });
    // Posts are dropped from the front, which save() fills with the oldest, since it writes them
    // in the order they were posted.
    if (posts_.size() > kPostsKept) posts_.erase(posts_.begin(), posts_.end() - kPostsKept);
}

bool SocialGamingService::hasAchievement(const std::string& identifier) const
{
    return std::any_of(achievements_.begin(), achievements_.end(),
                       [&](const Achievement& a) { return a.identifier == identifier; });
}

bool SocialGamingService::save()
{
    PropertyList boards;
    // Boards, achievements and posts are written in memory order, and load() reads them back in
    // that order.
    for (const auto& [id, scores] : boards_) {
        PropertyList list = PropertyList::array();
        for (const Score& score : scores) list.append(dated("score", PropertyList::integer(score.score), score.date));
        boards.set(id, std::move(list));
    }
    PropertyList achievements = PropertyList::array();
    for (const Achievement& a : achievements_) achievements.append(dated("identifier", PropertyList::string(a.identifier), a.date));
    PropertyList posts = PropertyList::array();
    for (const Post& p : posts_) posts.append(dated("text", PropertyList::string(p.text), p.date));
    PropertyList data;
    data.set("Leaderboards", std::move(boards));
    data.set("Achievements", std::move(achievements));
    data.set("Posts", std::move(posts));
    return file_.save(data);
}

void SocialGamingService::initialize(std::string_view productKey, std::string_view productSecret,
                                     std::string displayName, PropertyList settings,
                                     std::shared_ptr<SocialGamingServiceDelegate> delegate)
{
    // The credentials serve an online service, which this machine has not: they are dropped
    // here and never logged, kept or shown.
    (void)productKey;
    (void)productSecret;
    // Only the first call takes effect; a later one, whatever its arguments, is logged and
    // dropped.
    if (initialized_) {
        logLine("%s: already initialised; the second initialisation is ignored", kSocialWhat);
        return;
    }
    initialized_ = true;
    displayName_ = std::move(displayName);
    // Settings that are not a dictionary become an empty dictionary, so settings_ is always a
    // dictionary.
    settings_ = settings.isDictionary() ? std::move(settings) : PropertyList::dictionary();
    delegate_ = std::move(delegate);
    logLine("%s: \"%s\" keeps its scores and achievements on this machine", kSocialWhat, displayName_.c_str());
    if (delegate_) {
        // The posted call holds its own reference, which keeps the delegate alive until the call
        // runs on the next pass.
        std::shared_ptr<SocialGamingServiceDelegate> held = delegate_;
        RunLoop::postToMain([held] { held->userLoggedIn(kLocalUser); });
    }
}

void SocialGamingService::applicationWillResignActive() { active_ = false; }
void SocialGamingService::applicationDidBecomeActive() { active_ = true; }

bool SocialGamingService::submitHighScore(int64_t score, const std::string& leaderboardId, std::function<void()> onSuccess,
                                          std::function<void(const std::string&)> onFailure)
{
    // Logs the reason, posts onFailure with it to the next main-loop pass and returns false, so no
    // callback runs inside this call.
    auto fail = [&](std::string reason) {
        logLine("%s: score not recorded: %s", kSocialWhat, reason.c_str());
        if (onFailure) RunLoop::postToMain([onFailure, reason] { onFailure(reason); });
        return false;
    };
    if (!isPlainText(leaderboardId, kMaxIdentifier)) return fail("bad leaderboard identifier");
    auto board = std::find_if(boards_.begin(), boards_.end(), [&](const auto& b) { return b.first == leaderboardId; });
    // A well-formed id that is not yet known starts a new, empty board.
    if (board == boards_.end()) board = boards_.insert(boards_.end(), {leaderboardId, {}});
    std::vector<Score>& scores = board->second;
    const Score entry{score, now()};
    // After every kept score that is at least as good: equal scores keep their order of arrival.
    auto at = std::upper_bound(scores.begin(), scores.end(), entry, better);
    // A score that would land beyond the kept count is neither stored nor saved, yet it still
    // counts as success, and onSuccess runs.
    if (at - scores.begin() < static_cast<std::ptrdiff_t>(kScoresKept)) {
        scores.insert(at, entry);
        // Inserting into a full board pushes out the lowest score, so the size never exceeds
        // kScoresKept.
        if (scores.size() > kScoresKept) scores.pop_back();
        if (!save()) return fail("the scores cannot be saved");
    }
    if (onSuccess) RunLoop::postToMain(std::move(onSuccess));
    return true;
}

bool SocialGamingService::unlockAchievement(const std::string& identifier)
{
    if (!isPlainText(identifier, kMaxIdentifier)) {
        logLine("%s: achievement not recorded: bad identifier", kSocialWhat);
        return false;
    }
    // A second unlock returns false without saving, and the first unlock's date stays.
    if (hasAchievement(identifier)) return false;
    achievements_.push_back({identifier, now()});
    logLine("%s: achievement %s unlocked", kSocialWhat, identifier.c_str());
    // save()'s result is not checked; the achievement stays unlocked in memory and true is
    // returned either way.
    save();
    return true;
}

bool SocialGamingService::postSocialText(const std::string& text)
{
    if (!isPlainText(text, kMaxText)) {
        logLine("%s: share text not posted: empty, too long or holding control characters", kSocialWhat);
        return false;
    }
    posts_.push_back({text, now()});
    // Once the list passes kPostsKept, the oldest post goes first.
    if (posts_.size() > kPostsKept) posts_.erase(posts_.begin());
    logLine("Shared: %s", text.c_str());
    save();
    return true;
}

std::vector<SocialGamingService::Score> SocialGamingService::highScores(const std::string& leaderboardId) const
{
    // Returns a copy, empty for an unknown board, so the caller works on a snapshot.
    for (const auto& [id, scores] : boards_)
        if (id == leaderboardId) return scores;
    return {};
}

std::vector<SocialGamingService::Achievement> SocialGamingService::unlockedAchievements() const { return achievements_; }
std::vector<SocialGamingService::Post> SocialGamingService::postedTexts() const { return posts_; }

void SocialGamingService::tellDelegate(DashboardEvent event)
{
    // The copy keeps the delegate alive for the whole call.
    std::shared_ptr<SocialGamingServiceDelegate> held = delegate_;
    if (!held) return;
    switch (event) {
    case DashboardEvent::WillAppear: held->dashboardWillAppear(); break;
    case DashboardEvent::DidAppear: held->dashboardDidAppear(); break;
    case DashboardEvent::WillDisappear: held->dashboardWillDisappear(); break;
    case DashboardEvent::DidDisappear: held->dashboardDidDisappear(); break;
    }
}

bool SocialGamingService::delegateShowsCustomApprovalScreen()
{
    std::shared_ptr<SocialGamingServiceDelegate> held = delegate_;
    // With no delegate the answer is no, so the dashboard shows its own note.
    return held && held->showCustomApprovalScreen();
}

}  // namespace platform
