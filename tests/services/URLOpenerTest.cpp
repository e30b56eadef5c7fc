/*
 * Drives the link opener against a fake browser program, whose record of argument counts and
 * arguments shows exactly what was passed. The opener's once-a-second limit reads a manual clock,
 * so the tests step time by hand instead of sleeping.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Clock.h"
#include "platform/URLOpener.h"
#include "support/FakeBrowser.h"

namespace {

using platform::URLOpener;

// A fake `xdg-open` first on PATH that writes its argument count and each argument.
class URLOpenerTest : public ::testing::Test {
protected:
    std::string calls() { return browser.calls(opener); }

    testsupport::FakeBrowser browser;
    platform::ManualClock clock;
    // Declared after clock, so the opener is built with a clock that already exists.
    URLOpener opener{&clock};
};

TEST_F(URLOpenerTest, AnAffiliateLinkArrivesAsExactlyOneArgument)
{
    // Holds ?, & and percent-encoded text that must arrive whole: neither split into several
    // arguments nor decoded.
    const std::string link =
        "https://click.example.com/fs-bin/stat?id=Ab1&offerid=146261.1&type=3&subid=0&tmpid=1826"
        "&RD_PARM1=https%253A%252F%252Fapps.example.com%252Fapp%252Fid0%253Fmt%253D8";
    EXPECT_TRUE(opener.openURL(link));
    EXPECT_EQ(calls(), "argc=1\n[" + link + "]\n");
}

TEST_F(URLOpenerTest, ShellCharactersReachTheBrowserUnread)
{
    // If any shell read this link, the command substitution would create the pwned file; its
    // absence shows the link reached the program as plain data.
    const std::string link = "http://example.com/a;b|c$(touch${IFS}" + browser.scratch().file("pwned") + ")`id`'\"&x=1";
    EXPECT_TRUE(opener.openURL(link));
    EXPECT_EQ(calls(), "argc=1\n[" + link + "]\n");
    EXPECT_FALSE(std::filesystem::exists(browser.scratch().file("pwned")));
}

TEST_F(URLOpenerTest, OnlyWebLinksWithAHostAreOpened)
{
    // The prefix is 20 bytes, so this string is exactly kMaxURLBytes long: the limit itself is
    // allowed, and one more byte is refused.
    const std::string longest = "https://example.com/" + std::string(URLOpener::kMaxURLBytes - 20, 'a');
    ASSERT_EQ(longest.size(), URLOpener::kMaxURLBytes);
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"http:///path", false},
        {"https://:443/", false},
        {"https://user@/", false},
        {"http://example.com/a\nb", false},
        {"http://example.com/a b", false},
        {"http://example.com/\x7F", false},
        {"http://exa mple.com", false},
        {"http://example.com:80a/", false},
        {"ftp://example.com/", false},
        {"", false},
        {longest + "a", false},
        {longest, true},
        {"HTTP://EXAMPLE.COM", true},
        {"https://user:pw@example.com:8443/p?q=1#top", true},
        {"http://[2001:db8::1]:8080/", true},
        {"http://example.com?x", true},
    };
    for (const Case& c : cases) {
        std::string reason;
        // Every refusal must fill in a reason, printed with the first 60 bytes of the link when a
        // case fails.
        EXPECT_EQ(URLOpener::isOpenableURL(c.url, &reason), c.opens) << c.url.substr(0, 60) << ": " << reason;
        if (!c.opens) {
            EXPECT_FALSE(reason.empty());
        }
    }
    // Refused links never start the program, and say so.
    for (const Case& c : cases) {
        if (c.opens) continue;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(opener.openURL(c.url));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("link refused"), std::string::npos);
    }
    // None of the refused links started the fake browser.
    EXPECT_EQ(calls(), "");
}

TEST_F(URLOpenerTest, AtMostOneLinkASecond)
{
    EXPECT_TRUE(opener.openURL("https://example.com/1"));
    // The browsers run side by side; wait for the first so the record's order is fixed.
    EXPECT_EQ(calls(), "argc=1\n[https://example.com/1]\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(opener.openURL("https://example.com/2"));
    clock.advanceSeconds(0.9);
    // Still refused 0.9 seconds after the first open, but at exactly 1.0 the next link opens, so
    // refused attempts do not restart the wait.
    EXPECT_FALSE(opener.openURL("https://example.com/3"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("less than a second"), std::string::npos) << log;
    clock.advanceSeconds(0.1);
    EXPECT_TRUE(opener.openURL("https://example.com/4"));
    EXPECT_EQ(calls(), "argc=1\n[https://example.com/1]\nargc=1\n[https://example.com/4]\n");
}

TEST_F(URLOpenerTest, AMissingProgramIsAFailureWithALogLine)
{
    // A PATH naming a missing folder leaves no xdg-open to start, and no child is counted as
    // running after the failure.
    setenv("PATH", browser.scratch().file("nothing-here").c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(opener.openURL("https://example.com/"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot start xdg-open"), std::string::npos);
    EXPECT_EQ(opener.childrenRunning(), 0);
}

}  // namespace
