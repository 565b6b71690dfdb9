// What a join may carry before anything of it reaches a connection: in the browser the
// host and the name come from the page's address, which anyone can write.
#include <gtest/gtest.h>

#include "core/HostAddress.h"
#include "net/HostAddress.h"
#include "net/play/JoinRequest.h"

using net::JoinProblem;
using net::JoinRequest;

// Checks the two gates on what a player types or a link carries: JoinProblem, which answers with
// words for the player or an empty string, and SplitHostPort, which takes a host and port apart.
// The tables sit on the edges of the rules, and the words are matched only in part, so they may be
// reworded around those parts.
TEST(JoinRequest, OnlyAHostNameOrAddressAPlayersNameAndAShortPasswordPass) {
    struct Case {
        JoinRequest request;
        const char* problem;  // a part of the words, or "" for none
    };
    // 254 characters, one more than the 253 a DNS name may have.
    const std::string longHost = std::string(250, 'a') + ".net";
    // Limits are tried from both sides where it matters: a password of 64 passes and one of 65
    // fails, and the refused long name has 17 letters. The name ending in \xc3\xa4 is only four
    // bytes long, so it is its non-ASCII bytes that fail, not its length.
    const Case cases[] = {
        {{"127.0.0.1", 4000, "pia", ""}, ""},
        {{"my-host.lan", 1, "Pia 2", "w"}, ""},
        {{"::1", 4000, "bo", ""}, ""},
        {{"fe80::1:2", 4000, "bo", std::string(64, 'p')}, ""},
        {{"", 4000, "pia", ""}, "give the host as a name or an address"},
        {{"evil.com/path?x=1", 4000, "pia", ""}, "give the host"},
        {{"user@host", 4000, "pia", ""}, "give the host"},
        {{"host#frag", 4000, "pia", ""}, "give the host"},
        {{"-host", 4000, "pia", ""}, "give the host"},
        {{"ho st", 4000, "pia", ""}, "give the host"},
        {{"[::1]", 4000, "pia", ""}, "give the host"},
        {{"::1/", 4000, "pia", ""}, "give the host"},
        {{longHost, 4000, "pia", ""}, "give the host"},
        {{"host", 0, "pia", ""}, "the port is missing"},
        {{"host", 4000, "", ""}, "a name is 1 to 16"},
        {{"host", 4000, "abcdefghijklmnopq", ""}, "a name is 1 to 16"},
        {{"host", 4000, " pia", ""}, "no space at either end"},
        {{"host", 4000, "pia\x01", ""}, "\\x01"},
        {{"host", 4000, "pi\xc3\xa4", ""}, "a name is 1 to 16"},
        {{"host", 4000, "pia", std::string(65, 'p')}, "longer than 64"},
    };
    for (const Case& c : cases) {
        const std::string got = JoinProblem(c.request);
        // An empty entry asks for no problem at all; searching for "" would succeed in every
        // string and prove nothing.
        if (*c.problem == '\0') EXPECT_EQ(got, "") << c.request.host << " / " << c.request.name;
        else EXPECT_NE(got.find(c.problem), std::string::npos) << c.request.host << " / " << c.request.name << ": " << got;
    }
}

TEST(JoinRequest, AQuotedNameIsShownEscapedAndCut) {
    // Escape followed by [2J clears a terminal, so a raw copy in a message or log would act on it.
    const std::string got = JoinProblem({"host", 4000, std::string(500, 'x') + "\x1b[2J", ""});
    EXPECT_EQ(got.find('\x1b'), std::string::npos) << got;
    EXPECT_LT(got.size(), 200u) << got;
}

TEST(HostAddress, SplitsHostAndPortAndTakesIpv6OutOfItsBrackets) {
    std::string host;
    uint16_t port = 0;
    ASSERT_TRUE(SplitHostPort("[::1]:4000", &host, &port));
    EXPECT_EQ(host, "::1");
    EXPECT_EQ(port, 4000);
    ASSERT_TRUE(SplitHostPort("example.org:65535", &host, &port));
    EXPECT_EQ(host, "example.org");
    // A missing part, a port outside 1 to 65535, or a character that is no digit refuses the whole
    // text. 65536 must not wrap round to 0 in the 16-bit port.
    for (const char* bad : {"host", "host:", ":4000", "host:0", "host:65536", "host:40x0", "host:-1"})
        EXPECT_FALSE(SplitHostPort(bad, &host, &port)) << bad;
}
