// The two readers of the ad server's replies: the configuration line and the ad page.
#include <gtest/gtest.h>

#include <string>

#include "Ads/AdConfigReply.h"
#include "Ads/AdPage.h"

namespace {

// Passes the string's whole length, bytes after a zero included, so the last case tests that the
// parser itself stops at the zero byte.
AdConfigReply parseText(const std::string& text)
{
    return AdConfigReply::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(AdConfigReplyTest, OrderAndIntervalComeFromTheLineAndTheIntervalIsClamped)
{
    struct Case {
        std::string text;
        int order[3];
        int seconds;
    };
    // Without all four comma-separated fields the defaults hold: order 2,2,2 and 30 seconds. The
    // interval is kept within 10 to 3600: 0, -5 and "abc" give 10, while 3601 and a twenty-digit
    // number give 3600. In the 63-byte case, "0,0,0," is 6 bytes and the 57 zeros bring it to 63,
    // so "45" is never read: the interval reads as 0 and becomes 10.
    const Case cases[] = {
        {"1,0,2,45", {1, 0, 2}, 45},
        {"1,0,2,", {2, 2, 2}, 30},  // six characters: the defaults
        {"1,0", {2, 2, 2}, 30},
        {"", {2, 2, 2}, 30},
        {"1,0,2,0", {1, 0, 2}, 10},
        {"1,0,2,-5", {1, 0, 2}, 10},
        {"1,0,2,abc", {1, 0, 2}, 10},
        {"0,1,2,99999999999999999999", {0, 1, 2}, 3600},
        {"2,1,0,3600", {2, 1, 0}, 3600},
        {"2,1,0,3601\n", {2, 1, 0}, 3600},
        {"0,0,0,60" + std::string(100, ' '), {0, 0, 0}, 60},
        // Only the first 63 bytes are read: digits past them do not count.
        {"0,0,0," + std::string(57, '0') + "45", {0, 0, 0}, 10},
        {std::string("1,0,2\0,45", 9), {2, 2, 2}, 30},  // the text ends at its first zero byte
    };
    for (const Case& c : cases) {
        const AdConfigReply r = parseText(c.text);
        // Each field is checked on its own, with the text streamed so a failure names its case.
        EXPECT_EQ(r.order[0], c.order[0]) << c.text;
        EXPECT_EQ(r.order[1], c.order[1]) << c.text;
        EXPECT_EQ(r.order[2], c.order[2]) << c.text;
        EXPECT_EQ(r.refreshRate, c.seconds) << c.text;
    }
    // A null buffer of length zero yields the defaults rather than failing.
    EXPECT_EQ(AdConfigReply::parse(nullptr, 0).refreshRate, 30);
}

TEST(AdPageTest, OneLinkAroundOnePictureIsRead)
{
    struct Case {
        std::string html;
        std::string link, picture;
    };
    // The accepted cases vary the surroundings of one link around one picture: tag case, quoting,
    // &amp; decoding, skipped comments, a self-closing img, a stray < in text and a > inside a
    // quoted value.
    const Case cases[] = {
        {"<a href=\"/go\"><img src=\"/ad.png\"></a>", "/go", "/ad.png"},
        {"<!DOCTYPE html><html><head><title>Ad</title><style>a{}</style></head><body bgcolor=black>"
         "<center><A HREF='https://x.example/?a=1&amp;b=2'>\n  <IMG SRC=ad.jpg width=320 height=50 border=0/>\n"
         "</A></center><!-- <script>not read</script> --></body></html>",
         "https://x.example/?a=1&b=2", "ad.jpg"},
        {"<p>Text around 1 < 2</p><a href=\"x\" target=\"_blank\"><img alt=\"a > b\" src=\"p.png\"></a>", "x", "p.png"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto page = AdPage::parse(c.html, &error);
        // ASSERT ends the test at the first failure, since page-> would otherwise read an empty
        // result.
        ASSERT_TRUE(page) << c.html << ": " << error;
        EXPECT_EQ(page->link, c.link);
        EXPECT_EQ(page->picture, c.picture);
    }
}

TEST(AdPageTest, AnyOtherShapeOrActiveContentIsRefused)
{
    // Refused are scripts, frames and embeds, on-event attributes, extra links or pictures, text
    // beside the picture, a missing or empty href or src, unterminated markup and a mismatched end
    // tag.
    const std::string cases[] = {
        "",
        "<img src=\"a.png\">",
        "<a href=\"/go\">text</a>",
        "<a href=\"/go\"><img src=\"a.png\"></a><script>alert(1)</script>",
        "<SCRIPT src=x></SCRIPT><a href=\"/go\"><img src=\"a.png\"></a>",
        "<a href=\"/go\"><img src=\"a.png\" onerror=\"alert(1)\"></a>",
        "<body onload=go()><a href=\"/go\"><img src=\"a.png\"></a></body>",
        "<iframe src=x></iframe><a href=\"/go\"><img src=\"a.png\"></a>",
        "<a href=\"/go\"><img src=\"a.png\"></a><a href=\"/2\"><img src=\"b.png\"></a>",
        "<a href=\"/go\"><img src=\"a.png\"><img src=\"b.png\"></a>",
        "<a href=\"/go\">Buy <img src=\"a.png\"></a>",
        "<a href=\"/go\"><img src=\"a.png\"> now</a>",
        "<a><img src=\"a.png\"></a>",
        "<a href=\"\"><img src=\"a.png\"></a>",
        "<a href=\"/go\"><img></a>",
        "<a href=\"/go\"><img src=\"a.png></a>",
        "<a href=\"/go\"><img src=\"a.png\"",
        "<a href=\"/go\"><img src=\"a.png\"></a><!-- unterminated",
        "<a href=\"/go\"><img src=\"a.png\"></b>",
        "<embed src=x><a href=\"/go\"><img src=\"a.png\"></a>",
    };
    for (const std::string& html : cases) {
        std::string error;
        EXPECT_FALSE(AdPage::parse(html, &error)) << html;
        // A refusal must also give a reason.
        EXPECT_FALSE(error.empty()) << html;
    }
}

}  // namespace
