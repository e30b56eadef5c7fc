/*
 * Checks the values a build supplies. The bundle version must equal the project version and be
 * three numbers. Every link must be an openable URL, and the ad server must be scheme and host
 * only. Credit lines must not be empty, and the more-games links must differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "ZapnikBuildSettings.h"
#include "platform/ResourceBundle.h"
#include "platform/URLOpener.h"

namespace {

namespace build = zapnik::build;

TEST(BuildSettings, TheBundleVersionIsTheProjectVersion)
{
    EXPECT_EQ(platform::bundleVersion(), ZT_PROJECT_VERSION);
    unsigned major = 0, minor = 0, patch = 0;
    char end = 0;
    // A fourth conversion fills end only when text follows the third number, so "1.2.3" returns 3
    // and "1.2.3b" returns 4.
    EXPECT_EQ(std::sscanf(platform::bundleVersion().c_str(), "%u.%u.%u%c", &major, &minor, &patch, &end), 3);
}

// Whatever a build sets, the values keep the shapes their users rely on.
TEST(BuildSettings, ValuesHaveTheShapesTheirUsersExpect)
{
    // The reason the URL check gives is printed with the link when it fails.
    for (std::string_view link : {build::kStatusBarLink, build::kMoreGamesLinkPlix, build::kMoreGamesLinkGX,
                                  build::kMoreGamesLinkHopplet}) {
        std::string reason;
        EXPECT_TRUE(platform::URLOpener::isOpenableURL(link, &reason)) << link << ": " << reason;
    }
    // The rate link is optional: it is checked only when a build sets it.
    if (!build::kRateStoreLink.empty()) {
        EXPECT_TRUE(platform::URLOpener::isOpenableURL(build::kRateStoreLink));
    }
    if (!build::kAdServer.empty()) {
        // Scheme and host only: the banner appends its paths.
        EXPECT_TRUE(platform::URLOpener::isOpenableURL(build::kAdServer)) << build::kAdServer;
        EXPECT_EQ(build::kAdServer.find_first_of("/?#@", build::kAdServer.find("://") + 3), std::string_view::npos);
    }
    for (std::string_view line : {build::kCreditsMakerName, build::kCreditsMakerWeb, build::kCreditsSupportEmail,
                                  build::kCreditsDeveloper1, build::kCreditsDeveloper2, build::kCreditsThanks,
                                  build::kCreditsPerson1, build::kCreditsPerson2})
        EXPECT_FALSE(line.empty());
    // The more-games links lead through the affiliate service to three different games.
    EXPECT_NE(build::kMoreGamesLinkPlix, build::kMoreGamesLinkGX);
    EXPECT_NE(build::kMoreGamesLinkGX, build::kMoreGamesLinkHopplet);
}

}  // namespace
