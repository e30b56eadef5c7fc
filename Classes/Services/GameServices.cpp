/*
 * Chooses and implements the service back end. shared returns the instance given to setShared, or
 * a built-in PlatformGameServices when none is set. The platform class forwards each call to the
 * user-defaults store, the social-gaming client or the URL opener, and drops their results.
 * RecordingGameServices keeps defaults as text in a map and appends every other call to a public
 * list for tests to inspect.
 */
#include "GameServices.h"

#include <cstdlib>

#include "platform/SocialGamingService.h"
#include "platform/URLOpener.h"
#include "platform/UserDefaults.h"

namespace {
PlatformGameServices& builtIn()
{
    // Created on first use and kept for the rest of the program.
    static PlatformGameServices services;
    return services;
}
// Not owned: whoever passes it to setShared must keep it alive until it is replaced or cleared.
GameServices* current = nullptr;
}  // namespace

GameServices& GameServices::shared() { return current ? *current : builtIn(); }

void GameServices::setShared(GameServices* services) { current = services; }

int RecordingGameServices::integerForKey(const std::string& key)
{
    auto found = defaults.find(key);
    // Absent keys and text that is not a number read as 0, while "47" reads as 47.
    return found == defaults.end() ? 0 : std::atoi(found->second.c_str());
}

// Any non-zero stored number is true, so "1" reads as on and "0" or "no" reads as off.
bool RecordingGameServices::boolForKey(const std::string& key) { return integerForKey(key) != 0; }

void RecordingGameServices::setString(const std::string& key, const std::string& value) { defaults[key] = value; }

// Stored as decimal text, so integerForKey reads back the same value while it fits in an int.
void RecordingGameServices::setInteger(const std::string& key, int64_t value) { defaults[key] = std::to_string(value); }

// Counts flushes without storing anything, so tests can check that one was asked for.
void RecordingGameServices::synchronize() { ++synchronizations; }

void RecordingGameServices::submitHighScore(int64_t score, const std::string& leaderboardId)
{
    submittedScores.emplace_back(score, leaderboardId);
}

void RecordingGameServices::postSocialText(const std::string& text) { posts.push_back(text); }

void RecordingGameServices::unlockAchievement(const std::string& identifier) { achievements.push_back(identifier); }

void RecordingGameServices::showLeaderboard(const std::string& leaderboardId)
{
    leaderboardsShown.push_back(leaderboardId);
}

void RecordingGameServices::openURL(const std::string& url) { openedURLs.push_back(url); }

int PlatformGameServices::integerForKey(const std::string& key)
{
    // The store's value is narrowed to int.
    return static_cast<int>(platform::UserDefaults::standardUserDefaults().integerForKey(key));
}

bool PlatformGameServices::boolForKey(const std::string& key)
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(key);
}

void PlatformGameServices::setString(const std::string& key, const std::string& value)
{
    // Flushed at once, so a setting outlives a crash.
    platform::UserDefaults& store = platform::UserDefaults::standardUserDefaults();
    store.setObject(key, value);
    (void)store.synchronize();
}

void PlatformGameServices::setInteger(const std::string& key, int64_t value)
{
    // Unlike setString, this does not flush; callers that need the value on disk call synchronize.
    platform::UserDefaults::standardUserDefaults().setInteger(key, value);
}

void PlatformGameServices::synchronize() { (void)platform::UserDefaults::standardUserDefaults().synchronize(); }

void PlatformGameServices::submitHighScore(int64_t score, const std::string& leaderboardId)
{
    (void)platform::SocialGamingService::shared().submitHighScore(score, leaderboardId);
}

void PlatformGameServices::postSocialText(const std::string& text)
{
    (void)platform::SocialGamingService::shared().postSocialText(text);
}

void PlatformGameServices::unlockAchievement(const std::string& identifier)
{
    (void)platform::SocialGamingService::shared().unlockAchievement(identifier);
}

void PlatformGameServices::showLeaderboard(const std::string& leaderboardId)
{
    platform::SocialGamingService::shared().showLeaderboard(leaderboardId);
}

void PlatformGameServices::openURL(const std::string& url) { (void)platform::URLOpener::shared().openURL(url); }
