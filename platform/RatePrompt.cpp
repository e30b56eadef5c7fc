/*
 * Decides when to ask the player to rate the game. On each launch, countLaunch records in user
 * defaults the time of the first launch and the launch count. It shows a three-button alert once
 * both the launch and time thresholds are met, and only if the player has not answered before.
 * alertView then takes the answer: "later" clears the counts, and any other button marks the
 * question answered. The Rate button also opens the store link.
 */
#include "RatePrompt.h"

#include <cmath>

#include "Clock.h"
#include "Log.h"
#include "URLOpener.h"
#include "UserDefaults.h"
#include "ZapnikBuildSettings.h"

namespace platform {

namespace {
constexpr const char* kTitle = "Rate Zapnik";
constexpr const char* kMessage =
    "If you enjoy playing Zapnik, would you mind taking a moment to rate it? It won't take more than a minute. "
    "Thanks for your support!";
}  // namespace

RatePrompt::RatePrompt(UserDefaults* store, std::string storeLink, LinkOpener openLink)
    : store_(store), storeLink_(std::move(storeLink)), openLink_(std::move(openLink))
{
    // With no opener given, links go to the shared URL opener.
    if (!openLink_) openLink_ = [](std::string_view url) { return URLOpener::shared().openURL(url); };
}

std::shared_ptr<RatePrompt> RatePrompt::shared()
{
    // The shared prompt is built once, with no store of its own, so it uses the standard defaults
    // and the build's store link.
    static const std::shared_ptr<RatePrompt> prompt =
        std::make_shared<RatePrompt>(nullptr, std::string(zapnik::build::kRateStoreLink));
    return prompt;
}

void RatePrompt::appLaunched() { shared()->countLaunch(); }

UserDefaults& RatePrompt::store() const { return store_ ? *store_ : UserDefaults::standardUserDefaults(); }

bool RatePrompt::countLaunch()
{
    if (storeLink_.empty()) return false;  // nowhere to rate: never asks, nothing counted
    UserDefaults& defaults = store();
    if (defaults.boolForKey(kAnsweredKey)) return false;

    const auto now = static_cast<int64_t>(std::floor(clock().now().toSeconds()));
    // The first launch is written only when absent, so it holds until a "later" answer removes it.
    if (!defaults.objectForKey(kFirstLaunchKey)) defaults.setInteger(kFirstLaunchKey, now);
    const int64_t launches = defaults.integerForKey(kLaunchCountKey) + 1;
    defaults.setInteger(kLaunchCountKey, launches);
    defaults.synchronize();

    const double waited = double(now - defaults.integerForKey(kFirstLaunchKey));
    if (asking_ || launches < kLaunchesBeforeAsking || waited < kSecondsBeforeAsking) return false;
    std::shared_ptr<AlertView> alert =
        AlertView::create(kTitle, kMessage, shared_from_this(), {"Rate", "Remind me later", "No, thanks"});
    // asking_ records whether the alert actually showed. An alert that failed to show leaves the
    // next launch free to try again.
    asking_ = alert->show();
    return asking_;
}

void RatePrompt::alertView(AlertView&, int index)
{
    asking_ = false;
    UserDefaults& defaults = store();
    // The launch count and first-launch time are both removed here.
    if (index == kLaterButton) {
        // Counted afresh from the next launch on.
        defaults.removeObjectForKey(kLaunchCountKey);
        defaults.removeObjectForKey(kFirstLaunchKey);
    } else {
        defaults.setBool(kAnsweredKey, true);
    }
    defaults.synchronize();
    // The answer is already stored before the link opens, so a failure to open it is only logged
    // and the player is not asked again.
    if (index == kRateButton && !openLink_(storeLink_)) logLine("Rate prompt: the store page could not be opened");
}

}  // namespace platform
