// The game-time timer: delays on game time, handles that replace what they hold,
// callbacks dropped with their owners.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fps/FPTimer.h"

using pf::FPTimer;

namespace {

class Dummy : public pf::ComponentT<Dummy> {};

struct FPTimerTest : ::testing::Test {
    void SetUp() override { engine.RegisterScene("t", [](pf::Engine&) {}), engine.LoadScene("t"); }
    // Steps until `t` seconds of game time have passed; returns the fire times seen.
    void RunFor(float seconds, float dt = 0.01f) {
        int n = int(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    double now() const { return engine.time().time; }
    pf::Engine engine;
    std::vector<double> fired;
};

TEST_F(FPTimerTest, RunsOnceAfterItsDelayOfGameTime) {
    FPTimer::In(0.1f, [this] { fired.push_back(now()); });
    RunFor(0.09f);
    EXPECT_TRUE(fired.empty());
    RunFor(0.03f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 0.1, 0.011);
    RunFor(0.5f);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(FPTimerTest, AZeroTimeScaleHoldsIt) {
    FPTimer::In(0.05f, [this] { fired.push_back(now()); });
    pf::Time::setTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(FPTimer::PendingCount(), 1u);
    pf::Time::setTimeScale(1.0f);
    RunFor(0.06f);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(FPTimerTest, NeverInTheFrameItWasScheduled) {
    // A zero delay from inside a callback waits for the next frame.
    FPTimer::In(0.0f, [this] {
        fired.push_back(double(engine.time().frameCount));
        FPTimer::In(0.0f, [this] { fired.push_back(double(engine.time().frameCount)); });
    });
    RunFor(0.03f);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1], fired[0] + 1);
}

TEST_F(FPTimerTest, AHandleHoldsOnePendingCallback) {
    FPTimer::Handle h;
    int first = 0, second = 0;
    FPTimer::In(0.1f, [&] { ++first; }, &h);
    RunFor(0.05f);
    EXPECT_TRUE(h.Active());
    FPTimer::In(0.1f, [&] { fired.push_back(now()), ++second; }, &h);  // replaces the first
    RunFor(0.3f);
    EXPECT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    EXPECT_NEAR(fired[0], 0.15, 0.011);
    EXPECT_FALSE(h.Active());

    FPTimer::In(0.1f, [&] { ++first; }, &h);
    h.Cancel();
    RunFor(0.2f);
    EXPECT_EQ(first, 0);
}

TEST_F(FPTimerTest, FireAndForgetCallbacksDoNotReplaceEachOther) {
    int count = 0;
    for (int i = 0; i < 3; ++i) FPTimer::In(0.02f, [&] { ++count; });
    RunFor(0.05f);
    EXPECT_EQ(count, 3);
}

TEST_F(FPTimerTest, DroppedWithTheOwnerOrTheHandle) {
    int ran = 0;
    pf::GameObject* o = engine.CreateObject("owner");
    Dummy* d = o->AddComponent<Dummy>();
    FPTimer::In(0.05f, [&] { ++ran; }, nullptr, d);
    engine.Destroy(o);
    {
        FPTimer::Handle scoped;
        FPTimer::In(0.05f, [&] { ++ran; }, &scoped);
    }
    // A copied handle is a handle of its own: the copy holds nothing pending.
    FPTimer::Handle original;
    FPTimer::In(0.05f, [&] { ++ran; }, &original);
    FPTimer::Handle copy(original);
    EXPECT_FALSE(copy.Active());
    EXPECT_TRUE(original.Active());
    RunFor(0.1f);
    EXPECT_EQ(ran, 1);  // only the one under `original`
}

TEST_F(FPTimerTest, ASceneChangeDropsWhatIsPending) {
    int ran = 0;
    FPTimer::In(0.05f, [&] { ++ran; });
    engine.LoadScene("t");
    RunFor(0.1f);
    EXPECT_EQ(ran, 0);
    FPTimer::In(0.05f, [&] { ++ran; });  // and it works in the new scene
    RunFor(0.1f);
    EXPECT_EQ(ran, 1);
}

} // namespace
