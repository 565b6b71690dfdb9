#include <gtest/gtest.h>

#include "net/Rejoin.h"

using net::Rejoin;

// The tries after a loss: the waits grow to the longest and stay there, one try a
// wait, and after the bound the player gives up; back in, the next loss starts over.
TEST(RejoinTest, TriesAfterGrowingWaitsUntilTheBound) {
    Rejoin r(10.0);
    EXPECT_FALSE(r.Due(0.0)) << "nothing to try while connected";
    r.Lost(100.0);
    r.Lost(101.0);  // a second word of the same loss changes nothing
    std::vector<double> tries;
    for (int i = 0; i < 600; ++i)
        if (r.Due(100.0 + i * 0.01)) tries.push_back(i * 0.01);
    const std::vector<double> want = {0.25, 0.75, 1.75, 2.75, 3.75, 4.75, 5.75};
    ASSERT_EQ(tries.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(tries[i], want[i], 0.035) << i;
    EXPECT_FALSE(r.GaveUp(110.0));
    EXPECT_TRUE(r.GaveUp(110.1));
    r.Back();
    EXPECT_FALSE(r.lost());
    EXPECT_FALSE(r.GaveUp(200.0));
    r.Lost(200.0);
    EXPECT_FALSE(r.Due(200.2));
    EXPECT_TRUE(r.Due(200.25)) << "the first wait again";
}

TEST(RejoinTest, OnlyARestartOrTheOldConnectionsNameIsWaitedOut) {
    using net::RefuseCode;
    for (RefuseCode c : {RefuseCode::HostClosing, RefuseCode::NameTaken}) EXPECT_TRUE(Rejoin::Passing(c));
    for (RefuseCode c : {RefuseCode::Full, RefuseCode::WrongPassword, RefuseCode::WrongVersion, RefuseCode::BadName,
                         RefuseCode::Malformed, RefuseCode::Flood, RefuseCode::Cheat, RefuseCode::TooSlow})
        EXPECT_FALSE(Rejoin::Passing(c));
    EXPECT_FALSE(Rejoin::Stalled(0.5));
    EXPECT_TRUE(Rejoin::Stalled(0.51));
}
