// The rate-this-game prompt. The game calls `RatePrompt::appLaunched` once per start; the
// prompt counts launches and keeps the first launch's date in the settings store under its own
// keys, and once there have been 10 launches over at least 5 days it asks in an alert view
// whether the player would rate the game. "Rate" opens the store link in the browser; "No,
// thanks" and "Rate" are final, so it never asks again; "Remind me later" starts the count of
// launches and days afresh. With no store link configured it never asks. Every change is
// flushed to the store at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "AlertView.h"

namespace platform {

class UserDefaults;

class RatePrompt final : public AlertViewDelegate, public std::enable_shared_from_this<RatePrompt> {
public:
    static constexpr int64_t kLaunchesBeforeAsking = 10;
    static constexpr double kSecondsBeforeAsking = 5 * 24 * 60 * 60;
    static constexpr const char* kLaunchCountKey = "RatePromptLaunchCount";
    static constexpr const char* kFirstLaunchKey = "RatePromptFirstLaunch";  // Unix seconds
    static constexpr const char* kAnsweredKey = "RatePromptAnswered";
    enum Button { kRateButton = 0, kLaterButton = 1, kNoButton = 2 };

    using LinkOpener = std::function<bool(std::string_view url)>;

    // A prompt keeping its counts in `store` (the standard store, looked up at each use, when
    // null) and opening `storeLink` with `openLink` (the shared URL opener when empty).
    RatePrompt(UserDefaults* store, std::string storeLink, LinkOpener openLink = {});

    // The game's launch hook: the shared prompt (the standard store and the build's store link)
    // counts this launch and asks when it is due.
    static void appLaunched();
    static std::shared_ptr<RatePrompt> shared();

    // Counts a launch and shows the alert when due; returns whether it asked.
    bool countLaunch();

    void alertView(AlertView& alertView, int clickedButtonAtIndex) override;

private:
    UserDefaults& store() const;

    UserDefaults* store_;
    std::string storeLink_;
    LinkOpener openLink_;
    bool asking_ = false;
};

}  // namespace platform
