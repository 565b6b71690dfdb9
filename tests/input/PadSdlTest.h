#pragma once
// A test that meets game controllers through the window layer itself (virtual
// joysticks, the event queue): its controller and event support up for each test,
// the queue empty at its start, the log quiet and clear.
#include <gtest/gtest.h>

namespace pf::test {

class PadSdlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace pf::test
