/*
 * Drives the timers by hand: each test sets the engine's frame time and calls Update itself, with
 * no engine step run. The timers take no time argument and read that shared value, so Step must
 * come before the updates it is meant for.
 */
#include <gtest/gtest.h>

#include "core/BlinkTimer.h"
#include "core/MoveTimer.h"
#include "core/MySimpleTimer.h"
#include "platform/engine/Engine.h"

class GameTimerTest : public ::testing::Test {
protected:
    void Step(float dt) { engine.time().deltaTime = dt; }
    pf::Engine engine;
};

TEST_F(GameTimerTest, NewMoveTimerRunsUntilFirstPositiveStep) {
    MoveTimer_NoReset t;
    EXPECT_TRUE(t._IsMove);
    Step(0.0f);
    t.Update();
    EXPECT_TRUE(t._IsMove);  // a paused frame ends nothing
    Step(0.01f);
    t.Update();
    EXPECT_FALSE(t._IsMove);
}

TEST_F(GameTimerTest, StartWhileRunningOnlyStretchesNoResetButRestartsReset) {
    // Both kinds go through the same calls by base reference, so the different results come from
    // Start being overridden.
    auto run = [&](MoveTimer_NoReset& t) {
        t.Start(0);
        Step(0.01f);
        t.Update();  // idle now
        t.Start(2.0f);
        Step(1.5f);
        t.Update();
        t.Start(5.0f);
        int steps = 0;
        Step(0.5f);
        // The bound of 100 keeps a timer that does not end from hanging the test.
        while (t._IsMove && steps < 100) {
            t.Update();
            ++steps;
        }
        return steps;
    };
    MoveTimer_NoReset keep;
    MoveTimer_Reset reset;
    // 1.5 s counted: 3.5 s more to pass 5 (8 steps: 5.5 > 5); restarted: 5.5 s (11 steps).
    EXPECT_EQ(run(keep), 8);
    EXPECT_EQ(run(reset), 11);
}

TEST_F(GameTimerTest, EndsAreStrictAndOvershootIsDropped) {
    MoveTimer_Reset t;
    t.Start(1.0f);
    Step(0.5f);
    t.Update();
    // 0.5 and 1.0 are exact in binary, so the sum meets the limit precisely.
    t.Update();  // exactly 1.0: still running
    EXPECT_TRUE(t._IsMove);
    t.Update();
    EXPECT_FALSE(t._IsMove);
}

TEST_F(GameTimerTest, BlinkFlipsEveryThirdQuarterSecond) {
    BlinkTimer b(0.5f);
    Step(0.25f);
    std::vector<bool> seen;
    for (int i = 0; i < 6; ++i) {
        b.Update();
        seen.push_back(b._blink);
    }
    // The count reaches 0.75 on the third update, passes 0.5, flips and starts again from zero.
    // Carrying the extra 0.25 over would bring the second flip on the fifth update instead of the
    // sixth.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, true, false}));
}

TEST_F(GameTimerTest, SimpleTimerAccumulatesAndResets) {
    MySimpleTimer t;
    Step(0.25f);
    t.Update();
    t.Update();
    EXPECT_FLOAT_EQ(t._time, 0.5f);
    t.Reset();
    EXPECT_EQ(t._time, 0.0f);
}
