// The banner view against an ad server on this machine: the configuration reply, the refresh
// chain and its limit, the pictures it shows and refuses, taps on its link, a slow server,
// and views released while their downloads and timer are pending.
#include <gtest/gtest.h>

#include <chrono>

#include "AdTestSupport.h"
#include "Ads/AltAds.h"
#include "TestHTTPServer.h"
#include "ZTAutoreleasePool.h"
#include "ZTLayer.h"
#include "ZTScene.h"
#include "ZTSprite.h"
#include "platform/URLOpener.h"
#include "support/FakeBrowser.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* kConfig = "/ads/whichad_categories_zapnik2.php";
constexpr const char* kPage = "/ads/categories_zapnik2.php";

bool sameColor(ztColor4B a, ztColor4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class AltAdsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<GameHarness>();
        scene = ZTScene::node();
        // White under the banner, so its black backing shows.
        scene->addChild(ZTColorLayer::layerWithColor({255, 255, 255, 255}));
        harness->run(scene);
        server.set(kConfig, {200, "1,0,2,10"});
        server.set("/ad.png", {200, adtest::solidPNG(320, 50, 255, 0, 0), "image/png"});
        server.set("/ad2.png", {200, adtest::solidPNG(640, 100, 0, 0, 255), "image/png"});
    }
    void TearDown() override
    {
        dropViews();
        harness.reset();
        pool.drain();
    }

    // A banner over the right of the bottom strip, as the status bar places it.
    AltAds* makeView(bool onStage = true)
    {
        AltAds* view = AltAds::viewWithFrame({{160, -2}, {320, 50}}, onStage ? scene : nullptr, server.base(),
                                             "adnet.example");
        views.emplace_back(view, kZTRetain);
        return view;
    }
    // Takes every banner off the stage and releases it.
    void dropViews()
    {
        for (auto& view : views) view->removeFromParentAndCleanup(true);
        views.clear();
        pool.drain();
    }
    // Waits for the configuration reply and for the page load it starts.
    void settle(AltAds* view)
    {
        ASSERT_TRUE(adtest::pumpUntil([&] { return view->configured() && !view->loading(); }, 8));
    }
    // Advances the manual clock past the refresh interval and runs what fell due.
    void nextRefresh(AltAds* view)
    {
        harness->clock().advanceSeconds(view->refreshInterval() + 0.01);
        platform::RunLoop::main().runOnce(0);
    }
    void setPage(const std::string& html) { server.set(kPage, {200, html}); }
    ztColor4B bannerPixel()
    {
        harness->step();
        return harness->pixelAt(320, 24);
    }
    void tapBanner()
    {
        harness->touchBegan({24, 320});
        harness->touchEnded({24, 320});
    }

    ZTAutoreleasePool pool;
    TestHTTPServer server;
    std::unique_ptr<GameHarness> harness;
    ZTScene* scene = nullptr;
    std::vector<Ref<AltAds>> views;
};

const ztColor4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

TEST_F(AltAdsTest, TheConfigurationReplySetsTheOrderAndTheInterval)
{
    struct Case {
        std::string reply;
        int order[3];
        int seconds;
    };
    const Case cases[] = {
        {"1,0,2,45", {1, 0, 2}, 45},
        {"1,0,2", {2, 2, 2}, 30},
        {"1,0,2,0", {1, 0, 2}, 10},
        {"1,0,2,-5", {1, 0, 2}, 10},
    };
    for (const Case& c : cases) {
        server.set(kConfig, {200, c.reply});
        AltAds* view = makeView(false);
        settle(view);
        EXPECT_EQ(view->order()[0], c.order[0]) << c.reply;
        EXPECT_EQ(view->order()[1], c.order[1]) << c.reply;
        EXPECT_EQ(view->order()[2], c.order[2]) << c.reply;
        EXPECT_EQ(view->refreshInterval(), c.seconds) << c.reply;
        // The timer keeps that interval: nothing just before it, one refresh at it.
        harness->clock().advanceSeconds(c.seconds - 0.5);
        platform::RunLoop::main().runOnce(0);
        EXPECT_EQ(view->refreshCount(), 1) << c.reply;
        harness->clock().advanceSeconds(0.6);
        platform::RunLoop::main().runOnce(0);
        EXPECT_EQ(view->refreshCount(), 2) << c.reply;
        views.clear();
    }
    // No reply at all: refreshing still starts, every 30 s.
    server.set(kConfig, {500, "broken"});
    AltAds* view = makeView(false);
    settle(view);
    EXPECT_EQ(view->refreshInterval(), 30);
    EXPECT_EQ(view->pagesRequested(), 1);
    EXPECT_TRUE(view->timerPending());
}

TEST_F(AltAdsTest, TheTenthRefreshAfterAStartLoadsNothingAndArmsNoTimer)
{
    AltAds* view = makeView();
    settle(view);
    for (int i = 1; i < AltAds::kMaxRefreshes; ++i) {
        nextRefresh(view);
        settle(view);
    }
    EXPECT_EQ(view->pagesRequested(), 9);
    EXPECT_TRUE(view->timerPending());
    nextRefresh(view);
    EXPECT_FALSE(view->timerPending());
    EXPECT_FALSE(view->loading());
    EXPECT_EQ(view->pagesRequested(), 9);
    EXPECT_EQ(server.count(kPage), 9);
    // A stop and a resume start a new run of nine.
    view->stopAdTimers();
    view->RefreshAd();
    EXPECT_TRUE(view->timerPending());
    EXPECT_EQ(view->pagesRequested(), 10);
}

TEST_F(AltAdsTest, AStopFollowedByAResumeGivesOneChainOfRefreshes)
{
    AltAds* view = makeView();
    settle(view);
    view->stopAdTimers();
    EXPECT_FALSE(view->timerPending());
    // Stopped: no refresh comes however long it waits.
    nextRefresh(view);
    nextRefresh(view);
    EXPECT_EQ(view->refreshCount(), 0);
    EXPECT_EQ(view->pagesRequested(), 1);
    view->RefreshAd();
    settle(view);
    // Each period one refresh, not two.
    for (int period = 2; period <= 4; ++period) {
        nextRefresh(view);
        EXPECT_EQ(view->refreshCount(), period);
        settle(view);
    }
    // A stop and resume while a timer is pending replaces it.
    view->stopAdTimers();
    view->RefreshAd();
    view->RefreshAd();
    nextRefresh(view);
    EXPECT_EQ(view->refreshCount(), 3);
}

TEST_F(AltAdsTest, APageWithAPictureShowsItOverTheBlackBacking)
{
    server.set(kConfig, {200, "2,2,2,10"});
    setPage("<html><body><a href=\"/go\"><img src=\"/ad.png\"></a></body></html>");
    AltAds* view = makeView();
    EXPECT_TRUE(sameColor(bannerPixel(), kBlack));
    EXPECT_TRUE(sameColor(harness->pixelAt(100, 24), kWhite));  // left of the banner
    ASSERT_TRUE(adtest::pumpUntil([&] { return view->adsShown() == 1; }));
    EXPECT_TRUE(sameColor(bannerPixel(), kRed));
    EXPECT_TRUE(sameColor(harness->pixelAt(162, 46), kRed));
    EXPECT_TRUE(sameColor(harness->pixelAt(478, 1), kRed));
    EXPECT_TRUE(sameColor(harness->pixelAt(320, 60), kWhite));  // above the strip
    EXPECT_EQ(view->adLink(), server.base() + "/go");
    // A picture drawn for twice the points fills the banner at half its size.
    setPage("<a href=\"/go\"><img src=\"/ad2.png\"></a>");
    nextRefresh(view);
    ASSERT_TRUE(adtest::pumpUntil([&] { return view->adsShown() == 2; }));
    EXPECT_TRUE(sameColor(bannerPixel(), kBlue));
    EXPECT_TRUE(sameColor(harness->pixelAt(478, 1), kBlue));
    EXPECT_TRUE(sameColor(harness->pixelAt(100, 24), kWhite));
}

TEST_F(AltAdsTest, ScriptsOversizedPicturesAndOtherHostsShowNothingNew)
{
    std::string noise(300 * 1024, '\x89');
    server.set("/huge.png", {200, noise, "image/png"});
    server.set("/wide.png", {200, adtest::solidPNG(641, 50, 0, 255, 0), "image/png"});
    server.set("/tall.png", {200, adtest::solidPNG(320, 101, 0, 255, 0), "image/png"});
    server.set("/text.png", {200, "GIF89a not a picture", "image/gif"});
    const std::string otherHost = "http://localhost:" + std::to_string(server.port()) + "/ad.png";
    const std::string bad[] = {
        "<a href=\"/go\"><img src=\"/ad.png\"></a><script>document.write('x')</script>",
        "<a href=\"/go\"><img src=\"/huge.png\"></a>",
        "<a href=\"/go\"><img src=\"/wide.png\"></a>",
        "<a href=\"/go\"><img src=\"/tall.png\"></a>",
        "<a href=\"/go\"><img src=\"/text.png\"></a>",
        "<a href=\"/go\"><img src=\"" + otherHost + "\"></a>",
        "<a href=\"/go\"><img src=\"/missing.png\"></a>",
    };
    // A fresh banner keeps its backing.
    for (const std::string& page : bad) {
        setPage(page);
        AltAds* view = makeView();
        settle(view);
        EXPECT_EQ(view->adsShown(), 0) << page;
        EXPECT_TRUE(sameColor(bannerPixel(), kBlack)) << page;
        dropViews();
    }
    // A banner with an ad keeps the last good one.
    setPage("<a href=\"/go\"><img src=\"/ad.png\"></a>");
    AltAds* view = makeView();
    settle(view);
    ASSERT_EQ(view->adsShown(), 1);
    for (const std::string& page : bad) {
        setPage(page);
        nextRefresh(view);
        settle(view);
        EXPECT_EQ(view->adsShown(), 1) << page;
        EXPECT_TRUE(sameColor(bannerPixel(), kRed)) << page;
    }
    EXPECT_EQ(server.count("/wide.png"), 2);
    EXPECT_EQ(server.count("/ad.png"), 1);  // the other host's picture was never fetched
}

TEST_F(AltAdsTest, ASlowServerNeverStallsAFrame)
{
    server.set(kConfig, {200, "1,0,2,10", "text/plain", "", 10});
    server.set(kPage, {200, "<a href=\"/go\"><img src=\"/ad.png\"></a>", "text/html", "", 10});
    const auto start = std::chrono::steady_clock::now();
    AltAds* view = makeView();
    double worst = 0;
    // Frames go on while the configuration request waits, until it gives up.
    while (!view->configured() && std::chrono::steady_clock::now() - start < std::chrono::seconds(9)) {
        const auto before = std::chrono::steady_clock::now();
        platform::RunLoop::main().runOnce(0);
        harness->step();
        worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(view->configured());
    EXPECT_GT(waited, 4.5);
    EXPECT_LT(waited, 8.0);
    // A fetch on this thread would hold a frame for the whole 5 s; a loaded machine running
    // sanitized code may take a tenth of a second for a frame now and then.
    EXPECT_LT(worst, 0.5);
    EXPECT_EQ(view->refreshInterval(), 30);
    EXPECT_TRUE(view->loading());  // the page, slow too
    EXPECT_TRUE(sameColor(bannerPixel(), kBlack));
}

// A fake `xdg-open` first on PATH records the links the system browser would get.
class AltAdsTapTest : public AltAdsTest {
protected:
    std::string calls() { return browser.calls(platform::URLOpener::shared()); }

    testsupport::FakeBrowser browser;
};

TEST_F(AltAdsTapTest, ATapRoutesTheAdsLink)
{
    struct Case {
        std::string link;
        bool browser;      // opened in the system browser
        bool loadsInside;  // fetched as the next ad page
    };
    const std::string inside = server.base() + "/ads/next.php";
    const Case cases[] = {
        {inside, false, true},
        {"https://click.adnet.example/c?id=1", false, true},
        {"https://www.example.org/game", true, false},
        {"http://www.example.org/game?a=1&b=2", true, false},
        {"about:blank", false, false},
        {"ftp://www.example.org/file", false, false},
        {"https://adnet.example.evil.org/", true, false},
    };
    server.set("/ads/next.php", {200, "<a href=\"/go\"><img src=\"/ad2.png\"></a>"});
    std::string expected;
    for (const Case& c : cases) {
        setPage("<a href=\"" + c.link + "\"><img src=\"/ad.png\"></a>");
        AltAds* view = makeView();
        settle(view);
        ASSERT_EQ(view->adsShown(), 1) << c.link;
        // Showing the ad opens nothing.
        EXPECT_EQ(calls(), expected) << c.link;
        const int pages = view->pagesRequested();
        harness->clock().advanceSeconds(2);
        tapBanner();
        if (c.browser) expected += "argc=1\n[" + c.link + "]\n";
        EXPECT_EQ(calls(), expected) << c.link;
        EXPECT_EQ(view->pagesRequested(), pages + (c.loadsInside ? 1 : 0)) << c.link;
        if (c.link == inside) {
            ASSERT_TRUE(adtest::pumpUntil([&] { return view->adsShown() == 2; }));
            EXPECT_TRUE(sameColor(bannerPixel(), kBlue));
        }
        dropViews();
    }
    // The browser opens at most one link a second, and only for taps on the banner.
    setPage("<a href=\"https://www.example.org/twice\"><img src=\"/ad.png\"></a>");
    AltAds* view = makeView();
    settle(view);
    harness->clock().advanceSeconds(2);
    harness->touchBegan({24, 100});  // on the left of the strip
    harness->touchEnded({24, 100});
    tapBanner();
    tapBanner();
    expected += "argc=1\n[https://www.example.org/twice]\n";
    EXPECT_EQ(calls(), expected);
    // A hidden banner takes no taps.
    view->setVisible(false);
    harness->clock().advanceSeconds(2);
    tapBanner();
    EXPECT_EQ(calls(), expected);
}

TEST_F(AltAdsTest, ReleasingTheViewCancelsItsDownloadsAndItsTimer)
{
    server.set("/slow.php", {200, "1,0,2,10", "text/plain", "", 0.5});
    // During the configuration download.
    server.set(kConfig, {200, "1,0,2,10", "text/plain", "", 0.5});
    makeView(false);
    views.clear();
    pool.drain();
    EXPECT_EQ(platform::URLLoader::shared().pendingCount(), 0u);
    // During the page download.
    server.set(kConfig, {200, "1,0,2,10"});
    server.set(kPage, {200, "<a href=\"/go\"><img src=\"/ad.png\"></a>", "text/html", "", 0.5});
    AltAds* view = makeView(false);
    ASSERT_TRUE(adtest::pumpUntil([&] { return view->configured(); }));
    ASSERT_TRUE(view->loading());
    views.clear();
    pool.drain();
    EXPECT_EQ(platform::URLLoader::shared().pendingCount(), 0u);
    // During the picture download.
    server.set(kPage, {200, "<a href=\"/go\"><img src=\"/slowpic.png\"></a>"});
    server.set("/slowpic.png", {200, adtest::solidPNG(320, 50, 255, 0, 0), "image/png", "", 0.5});
    view = makeView(false);
    ASSERT_TRUE(adtest::pumpUntil([&] { return server.count("/slowpic.png") == 1; }));
    views.clear();
    pool.drain();
    // With the refresh timer pending.
    server.set(kPage, {404, ""});
    view = makeView(false);
    settle(view);
    ASSERT_TRUE(view->timerPending());
    views.clear();
    pool.drain();
    EXPECT_EQ(platform::URLLoader::shared().pendingCount(), 0u);
    // Whatever was under way finishes with nobody to call, and no refresh asks for a page
    // again. (Whether the second view's page request reached the server before it was
    // cancelled is a race, so the count is taken here rather than fixed.)
    const int pagesAsked = server.count(kPage);
    EXPECT_GE(pagesAsked, 2);
    harness->clock().advanceSeconds(60);
    adtest::pumpUntil([] { return false; }, 1.2);
    EXPECT_EQ(server.count(kPage), pagesAsked);
}

TEST_F(AltAdsTest, LeavingTheStageStopsEverything)
{
    AltAds* view = makeView();
    settle(view);
    ASSERT_TRUE(view->timerPending());
    view->removeFromParentAndCleanup(true);
    EXPECT_FALSE(view->timerPending());
    EXPECT_FALSE(view->loading());
}

}  // namespace
