// The social-gaming client's dashboard on this machine: an overlay over the game window that
// lists a leaderboard's kept scores (rank, score, date) and the unlocked achievements, closed
// by a tap anywhere or Escape. Around it the client's delegate hears, in this order:
// will-appear (as it opens), did-appear (on the next pass of the main run loop, once it is
// shown), will-disappear (as it closes), did-disappear (on the next pass, once it is gone).
// Before will-appear the delegate is asked whether the game shows its own approval screen;
// when it does not, the dashboard carries the service's own note on where the scores are kept. The game stops its frame driver while the dashboard is up, so the
// dashboard is drawn and fed by the main run loop itself (see OverlayStack).
#pragma once

#include <memory>
#include <string>

#include "OverlayStack.h"
#include "SocialGamingService.h"

namespace platform {

class SocialDashboard final : public Overlay, public std::enable_shared_from_this<SocialDashboard> {
public:
    // The open dashboard, or null.
    static std::shared_ptr<SocialDashboard> current();

    const std::string& leaderboardId() const { return leaderboardId_; }
    // Everything written on it, one block per line (for logs and tests).
    std::string text() const;
    // Closes it as a tap does; false when it is closed already.
    bool close();

    void draw(OverlayCanvas& canvas) override;
    void touch(TouchPhase phase, float x, float y) override;
    void keyPressed(Key key) override;

    SocialDashboard(SocialGamingService& service, std::string leaderboardId, bool withApprovalNote);

private:
    friend class SocialGamingService;
    void open();

    SocialGamingService& service_;
    std::string leaderboardId_;
    bool open_ = false;
    bool touchedDown_ = false;
    OverlayText title_, note_, scoresHeading_, ranks_, scores_, dates_, achievementsHeading_, achievements_,
        achievementDates_, hint_;
};

}  // namespace platform
