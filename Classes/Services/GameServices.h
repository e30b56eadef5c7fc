// The outside services the game calls: the user-defaults store, the social-gaming client and
// the link opener. The game reaches them only through this interface: the platform's own by
// default, an in-memory store that records every call in tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class GameServices {
public:
    virtual ~GameServices() = default;

    // User defaults: absent keys read as 0 / off.
    virtual int integerForKey(const std::string& key) = 0;
    virtual bool boolForKey(const std::string& key) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void setInteger(const std::string& key, int64_t value) = 0;
    // Writes the store to disk now, for values that must outlive a crash.
    virtual void synchronize() = 0;

    // Social-gaming client, fire and forget.
    virtual void unlockAchievement(const std::string& identifier) = 0;
    virtual void submitHighScore(int64_t score, const std::string& leaderboardId) = 0;
    virtual void postSocialText(const std::string& text) = 0;
    // Its dashboard on the board's high-score page.
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;

    // A store link in the system browser.
    virtual void openURL(const std::string& url) = 0;

    static GameServices& shared();
    // Null restores the platform's services.
    static void setShared(GameServices* services);
};

class PlatformGameServices : public GameServices {
public:
    int integerForKey(const std::string& key) override;
    bool boolForKey(const std::string& key) override;
    void setString(const std::string& key, const std::string& value) override;
    void setInteger(const std::string& key, int64_t value) override;
    void synchronize() override;
    void unlockAchievement(const std::string& identifier) override;
    void submitHighScore(int64_t score, const std::string& leaderboardId) override;
    void postSocialText(const std::string& text) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void openURL(const std::string& url) override;
};

class RecordingGameServices : public GameServices {
public:
    int integerForKey(const std::string& key) override;
    bool boolForKey(const std::string& key) override;
    void setString(const std::string& key, const std::string& value) override;
    void setInteger(const std::string& key, int64_t value) override;
    void synchronize() override;
    void unlockAchievement(const std::string& identifier) override;
    void submitHighScore(int64_t score, const std::string& leaderboardId) override;
    void postSocialText(const std::string& text) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void openURL(const std::string& url) override;

    std::map<std::string, std::string> defaults;
    int synchronizations = 0;
    std::vector<std::string> achievements;
    std::vector<std::pair<int64_t, std::string>> submittedScores;
    std::vector<std::string> posts;
    std::vector<std::string> leaderboardsShown;
    std::vector<std::string> openedURLs;
};
