// The social-gaming service client. There is no online service on this machine: the client
// keeps everything locally, in `social.plist` in the data folder (see DataFile.h), written
// atomically after every change. Leaderboards keep their best 20 scores with the dates they
// were made; achievements are recorded once each with the date of the first unlock; share
// texts are recorded (the last 50) and logged as "Shared: <text>".
//
// The product key and secret are accepted and dropped: they appear in no log line, file or
// output. The dashboard (`showLeaderboard`) is an overlay in the game window that lists the
// board's kept scores and the unlocked achievements; it tells the delegate as it appears and
// disappears, and draws and takes its events from the main run loop while the game's frame
// driver is stopped.
//
// Main thread only. Callbacks of submitted scores run on the main run loop, on a later pass,
// as an online service's would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataFile.h"
#include "PropertyList.h"

namespace platform {

// The game's receiver of the client's callbacks.
class SocialGamingServiceDelegate {
public:
    virtual ~SocialGamingServiceDelegate() = default;
    virtual void dashboardWillAppear() {}
    virtual void dashboardDidAppear() {}
    virtual void dashboardWillDisappear() {}
    virtual void dashboardDidDisappear() {}
    virtual void userLoggedIn(const std::string& userId) { (void)userId; }
    // Whether the game shows its own approval screen before the service's first use.
    virtual bool showCustomApprovalScreen() { return false; }
};

// Keys of the settings table passed to `initialize`.
inline constexpr const char* kSocialSettingDashboardOrientation = "DashboardOrientation";
inline constexpr const char* kSocialSettingInvertNotifications = "InvertNotifications";
inline constexpr const char* kSocialSettingPromptToPostAchievementUnlock = "PromptToPostAchievementUnlock";
inline constexpr const char* kSocialSettingDisableUserGeneratedContent = "DisableUserGeneratedContent";

class SocialGamingService {
public:
    static constexpr size_t kScoresKept = 20;
    static constexpr size_t kPostsKept = 50;

    struct Score {
        int64_t score = 0;
        double date = 0;  // platform clock seconds (Unix time)
    };
    struct Achievement {
        std::string identifier;
        double date = 0;
    };
    struct Post {
        std::string text;
        double date = 0;
    };
    enum class DashboardEvent { WillAppear, DidAppear, WillDisappear, DidDisappear };

    // The client keeping its data in `folder`/social.plist, read now (see DataFile::load: a
    // corrupt file is moved aside to social.plist.bad, then .bad.2, ..., and the client starts
    // empty; one that cannot be read is left alone and the client keeps its data in memory
    // only).
    explicit SocialGamingService(std::string folder);

    // The game's client in the data folder, created on first use.
    static SocialGamingService& shared();
    // Drops the shared client; the next use reads the file again.
    static void purgeShared();

    // Once per run; a second call is ignored with a log line. `settings` is a dictionary of
    // the kSocialSetting... keys. The client keeps the delegate for the run.
    void initialize(std::string_view productKey, std::string_view productSecret, std::string displayName,
                    PropertyList settings, std::shared_ptr<SocialGamingServiceDelegate> delegate);
    bool isInitialized() const { return initialized_; }

    void applicationWillResignActive();
    void applicationDidBecomeActive();
    bool isActive() const { return active_; }

    // Opens the dashboard on the board's high-score page.
    void showLeaderboard(const std::string& leaderboardId);

    // Keeps the score when it is among the board's best 20 (equal scores: the earlier first).
    // The callbacks run on the main run loop: success once the score is recorded (kept or
    // not), failure with a reason for a bad identifier or a file that cannot be written.
    // Returns whether the score was recorded.
    bool submitHighScore(int64_t score, const std::string& leaderboardId, std::function<void()> onSuccess = {},
                         std::function<void(const std::string& reason)> onFailure = {});
    // Records the achievement with its date the first time; later unlocks change nothing.
    // Returns whether this call recorded it.
    bool unlockAchievement(const std::string& identifier);
    // Records and logs the text. Returns whether it was recorded.
    bool postSocialText(const std::string& text);

    // What the dashboard shows.
    std::vector<Score> highScores(const std::string& leaderboardId) const;  // best first
    std::vector<Achievement> unlockedAchievements() const;                 // in unlock order
    std::vector<Post> postedTexts() const;                                 // oldest first
    const std::string& displayName() const { return displayName_; }
    const PropertyList& settings() const { return settings_; }
    // The dashboard's hooks: the delegate's callback for the event, and its approval answer
    // (no when there is no delegate). The delegate is held for the call.
    void tellDelegate(DashboardEvent event);
    bool delegateShowsCustomApprovalScreen();

    std::string path() const { return file_.path(); }

private:
    void load();
    bool hasAchievement(const std::string& identifier) const;
    bool save();

    DataFile file_;
    std::vector<std::pair<std::string, std::vector<Score>>> boards_;
    std::vector<Achievement> achievements_;
    std::vector<Post> posts_;
    bool initialized_ = false;
    bool active_ = true;
    std::string displayName_;
    PropertyList settings_;
    std::shared_ptr<SocialGamingServiceDelegate> delegate_;
};

}  // namespace platform
