#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>

#include "ZapnikBuildSettings.h"
#include "platform/ResourceBundle.h"
#include "platform/URLOpener.h"

namespace {

namespace build = zapnik::build;

TEST(BuildSettings, TheBundleVersionIsTheProjectVersion)
{
    EXPECT_EQ(platform::bundleVersion(), ZT_PROJECT_VERSION);
    EXPECT_TRUE(std::regex_match(platform::bundleVersion(), std::regex(R"(\d+\.\d+\.\d+)")));
}

// Whatever a build sets, the values keep the shapes their users rely on.
TEST(BuildSettings, ValuesHaveTheShapesTheirUsersExpect)
{
    for (std::string_view link : {build::kStatusBarLink, build::kMoreGamesLinkPlix, build::kMoreGamesLinkGX,
                                  build::kMoreGamesLinkHopplet}) {
        std::string reason;
        EXPECT_TRUE(platform::URLOpener::isOpenableURL(link, &reason)) << link << ": " << reason;
    }
    if (!build::kRateStoreLink.empty()) {
        EXPECT_TRUE(platform::URLOpener::isOpenableURL(build::kRateStoreLink));
    }
    if (!build::kAdServer.empty()) {
        EXPECT_TRUE(std::regex_match(std::string(build::kAdServer), std::regex(R"(https?://[^/?#@]+)"))) << build::kAdServer;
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
