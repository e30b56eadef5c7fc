// The game's receiver of the social-gaming client's callbacks: while the client's dashboard
// covers the screen the director is paused (no ticks, the game clock stands still) and its
// frame driver stopped (no frames); both come back when it closes, and the time spent in it
// does not count. The platform's own run loop keeps drawing and feeding the dashboard.
#pragma once

#include "platform/SocialGamingService.h"

class SampleHubDelegate : public platform::SocialGamingServiceDelegate {
public:
    void dashboardDidAppear() override;
    void dashboardDidDisappear() override;
    // The game shows no approval screen of its own.
    bool showCustomApprovalScreen() override { return false; }
};
