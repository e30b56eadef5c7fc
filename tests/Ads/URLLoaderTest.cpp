// The platform URL loader against a server on this machine: results arrive on the main run
// loop, bodies are capped, redirects stay on their host, refused URLs never reach the network,
// and a cancelled or destroyed request never calls back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "AdTestSupport.h"
#include "TestHTTPServer.h"
#include "platform/URLLoader.h"

namespace {

using platform::URLLoader;
using platform::URLResult;

class URLLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { platform::RunLoop::main().reset(); }
    void TearDown() override { platform::RunLoop::main().reset(); }

    // Loads `url` and waits for its result.
    std::optional<URLResult> fetch(const std::string& url, size_t cap = URLLoader::kMaxBodyBytes)
    {
        // The callback writes into this local by reference; an empty optional comes back when
        // nothing arrives within 8 s, so callers assert on it.
        std::optional<URLResult> got;
        loader.load(url, [&](const URLResult& r) { got = r; }, cap);
        adtest::pumpUntil([&] { return got.has_value(); }, 8);
        return got;
    }

    TestHTTPServer server;
    URLLoader loader;
};

TEST_F(URLLoaderTest, ABodyArrivesOnTheMainRunLoop)
{
    server.set("/a", {200, "hello"});
    bool onMain = false;
    std::optional<URLResult> got;
    loader.load(server.base() + "/a", [&](const URLResult& r) {
        onMain = platform::RunLoop::isMainThread();
        got = r;
    });
    // Nothing arrives until the run loop runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(got);
    ASSERT_TRUE(adtest::pumpUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(std::string(got->body.begin(), got->body.end()), "hello");
    // The request leaves the pending set once its callback has run.
    EXPECT_EQ(loader.pendingCount(), 0u);
}

TEST_F(URLLoaderTest, OnlyHTTPSOrLoopbackHTTPIsFetched)
{
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://ads.example.com/x", true},  {"http://127.0.0.1:9/x", true},   {"http://localhost/x", true},
        {"http://[::1]:8/x", true},           {"http://ads.example.com/x", false}, {"http://127.0.0.2/x", false},
        {"ftp://ads.example.com/x", false},   {"file:///etc/passwd", false},     {"about:blank", false},
        {"javascript:alert(1)", false},       {"", false},                       {"https://", false},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(URLLoader::isAllowedURL(c.url, &reason), c.allowed) << c.url;
        if (!c.allowed) {
            EXPECT_FALSE(reason.empty());
        }
    }
    // A refused URL fails through the run loop like any other.
    testing::internal::CaptureStderr();
    // The loader writes "refused" to stderr, captured here, and still delivers a failing result
    // through the pump in fetch.
    const auto got = fetch("http://ads.example.com/x");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_FALSE(got->error.empty());
}

TEST_F(URLLoaderTest, BodiesAreCapped)
{
    // The cap is inclusive: a body of exactly kMaxBodyBytes passes and one byte more fails with an
    // empty body and an error naming the size.
    server.set("/small", {200, std::string(URLLoader::kMaxBodyBytes, 'a')});
    server.set("/big", {200, std::string(URLLoader::kMaxBodyBytes + 1, 'a')});
    auto got = fetch(server.base() + "/small");
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->body.size(), URLLoader::kMaxBodyBytes);
    got = fetch(server.base() + "/big");
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_TRUE(got->body.empty());
    EXPECT_NE(got->error.find("larger"), std::string::npos) << got->error;
    // A caller may allow more.
    got = fetch(server.base() + "/big", 2 * URLLoader::kMaxBodyBytes);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok);
}

TEST_F(URLLoaderTest, RedirectsAreFollowedOnTheSameHostOnly)
{
    // /here redirects relatively and resolves to the same host; /away names localhost, which
    // counts as another host although it is this server; /loop redirects to itself.
    server.set("/here", {302, "", "text/plain", "/there"});
    server.set("/there", {200, "arrived"});
    server.set("/away", {302, "", "text/plain", "http://localhost:" + std::to_string(server.port()) + "/there"});
    server.set("/loop", {302, "", "text/plain", "/loop"});
    auto got = fetch(server.base() + "/here");
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok);
    // url reports where the redirects ended, not the URL asked for.
    EXPECT_EQ(got->url, server.base() + "/there");
    EXPECT_EQ(std::string(got->body.begin(), got->body.end()), "arrived");
    got = fetch(server.base() + "/away");
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_NE(got->error.find("another host"), std::string::npos) << got->error;
    // Only the redirect from /here reached /there; the one from /away was refused before any
    // request.
    EXPECT_EQ(server.count("/there"), 1);
    got = fetch(server.base() + "/loop");
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    // The first request plus kMaxRedirects followed redirects, then failure.
    EXPECT_EQ(server.count("/loop"), URLLoader::kMaxRedirects + 1);
}

TEST_F(URLLoaderTest, AnErrorStatusIsAFailure)
{
    const auto got = fetch(server.base() + "/missing");
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    // The status is still reported although the result fails, and the error text names it.
    EXPECT_EQ(got->status, 404);
    EXPECT_NE(got->error.find("404"), std::string::npos);
}

TEST_F(URLLoaderTest, ACancelledOrDestroyedRequestNeverCallsBack)
{
    // The 0.3 s delay keeps the request in flight long enough to cancel it.
    server.set("/slow", {200, "late", "text/plain", "", 0.3});
    int calls = 0;
    const auto id = loader.load(server.base() + "/slow", [&](const URLResult&) { calls += 1; });
    EXPECT_TRUE(loader.pending(id));
    loader.cancel(id);
    EXPECT_FALSE(loader.pending(id));
    {
        // Destroyed once its request has reached the server but before the delayed reply, so its
        // callback must never run.
        auto shortLived = std::make_unique<URLLoader>();
        shortLived->load(server.base() + "/slow", [&](const URLResult&) { calls += 10; });
        adtest::pumpUntil([&] { return server.count("/slow") >= 1; });
    }
    // A result already posted when the request is cancelled is dropped too.
    server.set("/fast", {200, "now"});
    const auto fast = loader.load(server.base() + "/fast", [&](const URLResult&) { calls += 100; });
    // Waits up to 3 s for the server to see the request, then 100 ms more without pumping, so the
    // reply can be posted to the main run loop before cancel.
    for (int i = 0; i < 300 && server.count("/fast") == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    loader.cancel(fast);
    // Pumps for 0.6 s, past the 0.3 s delay; the increments 1, 10 and 100 tell from the value of
    // calls which callback fired.
    adtest::pumpUntil([] { return false; }, 0.6);
    EXPECT_EQ(calls, 0);
}

TEST_F(URLLoaderTest, URLsResolveAndCompareByHost)
{
    EXPECT_EQ(platform::resolveURL("https://a.example/ads/page.php", "/ad.png"), "https://a.example/ad.png");
    EXPECT_EQ(platform::resolveURL("https://a.example/ads/page.php", "ad.png"), "https://a.example/ads/ad.png");
    EXPECT_EQ(platform::resolveURL("https://a.example/ads/page.php", "//b.example/x"), "https://b.example/x");
    EXPECT_EQ(platform::resolveURL("https://a.example/", "http://c.example/y"), "http://c.example/y");
    // Hosts compare case-insensitively with scheme and port ignored; a longer host sharing the
    // prefix differs, and a string that is not a URL matches nothing.
    EXPECT_TRUE(platform::sameHost("https://A.example/x", "http://a.EXAMPLE:8080/y"));
    EXPECT_FALSE(platform::sameHost("https://a.example/x", "https://a.example.evil/x"));
    EXPECT_FALSE(platform::sameHost("https://a.example/x", "not a url"));
}

}  // namespace
