// The banner in the play scene: made by the status bar 0.3 s after it starts (only when an
// ad server is set), stopped and hidden while the armory is on top, shown and refreshed again
// on the return, and released when the game ends.
#include "AdTestSupport.h"
#include "GameScene/PlaySceneFixture.h"
#include "TestHTTPServer.h"
#include "ZapnikBuildSettings.h"

namespace {

class StatBarBannerTest : public PlaySceneTest {
protected:
    void SetUp() override
    {
        server.set("/ads/whichad_categories_zapnik2.php", {200, "1,0,2,20"});
        server.set("/ads/categories_zapnik2.php", {200, "<a href=\"/go\"><img src=\"/ad.png\"></a>"});
        server.set("/ad.png", {200, adtest::solidPNG(320, 50, 255, 0, 0), "image/png"});
        AltAds::setGameServer(server.base(), "");
        PlaySceneTest::SetUp();
    }
    void TearDown() override
    {
        PlaySceneTest::TearDown();
        AltAds::setGameServer(std::string(zapnik::build::kAdServer), std::string(zapnik::build::kAdNetworkDomain));
    }

    TestHTTPServer server;
};

TEST_F(StatBarBannerTest, WithoutAnAdServerThereIsNoBannerAndTheBarsPictureShows)
{
    AltAds::setGameServer("", "");
    step(3);
    tap({120, 20});  // a pause before the banner's time: nothing to stop
    step(30);
    EXPECT_EQ(bar->banner(), nullptr);
    tap({240, 160});
    step(30);
    ASSERT_TRUE(playSceneRunning());
    EXPECT_EQ(bar->banner(), nullptr);
    const ztColor4B pixel = harness->pixelAt(320, 24);
    EXPECT_FALSE(pixel.r == 0 && pixel.g == 0 && pixel.b == 0);
    EXPECT_EQ(server.requests().size(), 0u);
    if (!zapnik::build::kStatusBarLink.empty()) {
        tap({320, 24});
        EXPECT_EQ(services.openedURLs, std::vector<std::string>{std::string(zapnik::build::kStatusBarLink)});
    }
}

TEST_F(StatBarBannerTest, ABannerMadeWhileTheArmoryIsOnTopWaitsForTheReturn)
{
    step(3);
    tap({120, 20});
    step(30);
    Ref<AltAds> banner(bar->banner(), kZTRetain);
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->visible());
    ASSERT_TRUE(adtest::pumpUntil([&] { return banner->configured(); }));
    adtest::pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(server.count("/ads/categories_zapnik2.php"), 0);
    EXPECT_FALSE(banner->timerPending());
    tap({240, 160});
    step(30);
    ASSERT_TRUE(playSceneRunning());
    EXPECT_TRUE(banner->visible());
    EXPECT_TRUE(banner->timerPending());
    ASSERT_TRUE(adtest::pumpUntil([&] { return banner->adsShown() == 1; }));
    EXPECT_EQ(server.count("/ads/categories_zapnik2.php"), 1);
}

TEST_F(StatBarBannerTest, TheBannerFollowsTheBarFromStartToEnd)
{
    step(8);
    EXPECT_EQ(bar->banner(), nullptr);
    while (!bar->banner() && frames() < 30) step();
    EXPECT_LE(elapsed(), 0.4);
    Ref<AltAds> banner(bar->banner(), kZTRetain);
    ASSERT_TRUE(banner);
    ASSERT_TRUE(adtest::pumpUntil([&] { return banner->adsShown() == 1; }));
    step();
    const ztColor4B red = harness->pixelAt(320, 24);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    // A tap on the banner is the banner's: the bar's own store link stays shut.
    tap({320, 24});
    EXPECT_TRUE(services.openedURLs.empty());
    // Paused into the armory: stopped and hidden.
    tap({120, 20});
    EXPECT_FALSE(banner->visible());
    EXPECT_FALSE(banner->timerPending());
    step(30);
    tap({240, 160});
    step(30);
    ASSERT_TRUE(playSceneRunning());
    EXPECT_TRUE(banner->visible());
    EXPECT_TRUE(banner->timerPending());
    EXPECT_EQ(banner->refreshCount(), 1);
    // The end of the game releases it.
    game.HealthUpdateNum = 10;
    game.HealthUpdate = true;
    step(40);  // through the fade to the game-over screen
    EXPECT_EQ(bar->gameEnds(), 1);
    EXPECT_EQ(bar->banner(), nullptr);
    EXPECT_EQ(banner->parent(), nullptr);
    EXPECT_FALSE(banner->timerPending());
    EXPECT_FALSE(banner->loading());
    pool.drain();
    EXPECT_EQ(banner->retainCount(), 1u);  // nothing holds it but this test
}

}  // namespace
