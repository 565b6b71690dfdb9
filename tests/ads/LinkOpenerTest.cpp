// Links reach the platform's opener only when they are http(s) and a network is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/LinkOpener.h"
#include "platform/engine/Log.h"

using namespace pf;

// Checks four things for each link: the result, what reached the opener, that exactly one log line
// was written, and its level. A refused link logs an error, while a missing network is only
// information.
TEST(LinkOpenerTest, OnlyWebLinksWithANetworkReachTheOpener) {
    Log::SetEcho(false);
    struct Case {
        const char* url;
        bool network;
        LinkOpener::Result result;
        const char* line;
    };
    // The scheme is matched without regard to case, and a host must follow it. The javascript row
    // has no network and is still Refused, so the link is checked before the network. In the row
    // with a newline the log shows "?" in its place, which keeps one link to one log line.
    const Case cases[] = {
        {"https://store.example/app?id=1", true, LinkOpener::Result::Opened,
         "ads: open https://store.example/app?id=1"},
        {"HTTP://store.example", true, LinkOpener::Result::Opened, "ads: open HTTP://store.example"},
        {"https://store.example/app", false, LinkOpener::Result::NoNetwork, "ads: no network, not opening"},
        {"ftp://store.example/app", true, LinkOpener::Result::Refused, "not http(s): ftp://store.example/app"},
        {"file:///etc/passwd", true, LinkOpener::Result::Refused, "not http(s)"},
        {"market://details?id=1", true, LinkOpener::Result::Refused, "not http(s)"},
        {"javascript:alert(1)", false, LinkOpener::Result::Refused, "not http(s)"},
        {"https://", true, LinkOpener::Result::Refused, "not http(s)"},
        {"https:///path", true, LinkOpener::Result::Refused, "not http(s)"},
        {"https://a.example/x y", true, LinkOpener::Result::Refused, "not http(s)"},
        {"https://a.example/\nads: open fake", true, LinkOpener::Result::Refused, "https://a.example/?ads: open fake"},
        {"", true, LinkOpener::Result::Refused, "not http(s)"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // Made anew for each case, so a link opened by an earlier row cannot satisfy a later one.
        std::vector<std::string> opened;
        LinkOpener links([&] { return c.network; }, [&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        EXPECT_EQ(links.Open(c.url), c.result) << c.url;
        const bool shouldOpen = c.result == LinkOpener::Result::Opened;
        EXPECT_EQ(opened, shouldOpen ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
        ASSERT_EQ(Log::Lines().size(), 1u) << c.url;
        // The expected text may stand anywhere in the line, so rows can give just the part that
        // matters.
        EXPECT_NE(Log::Lines()[0].text.find(c.line), std::string::npos) << Log::Lines()[0].text;
        EXPECT_EQ(Log::Lines()[0].level, c.result == LinkOpener::Result::Refused ? LogLevel::Error : LogLevel::Info);
    }
    Log::SetEcho(true);
}

TEST(LinkOpenerTest, AFailingOpenerIsReported) {
    Log::SetEcho(false);
    // The link is valid and the network is up, so the opener's own false is the one thing left to
    // cause the Failed result.
    LinkOpener links([] { return true; }, [](const std::string&) { return false; });
    EXPECT_EQ(links.Open("https://store.example"), LinkOpener::Result::Failed);
    Log::SetEcho(true);
}
