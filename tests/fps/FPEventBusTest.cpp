// The event bus on its own: activities and their rules, attempts, values by
// provider name, and handlers leaving with their bindings.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fps/FPEventBus.h"

using pf::FPActivity;
using pf::FPEventBus;

namespace {

// Exercises the bus through one handler whose flags decide what its rules answer. The fixture
// registers the handler on a bus component; the tests then start and stop activities, try attempts
// and set values, and look at the results and at what reached the handler. The callbacks read the
// flags when they are called, so a test can change a rule after binding. Each binding carries the
// owner, by which Unregister() finds and removes them together.
struct Handler : pf::FPEventHandler {
    bool allowStart = true, allowStop = true, pause = false;
    std::vector<int> started;
    void BindEvents(FPEventBus& bus, const void* owner) override {
        bus.Run.AddStartCondition(owner, [this](const FPActivity&) { return allowStart; });
        bus.Run.AddStopCondition(owner, [this](const FPActivity&) { return allowStop; });
        bus.Run.OnStart(owner, [this](const FPActivity& a) { started.push_back(a.Argument()); });
        // Refuses arguments above 2, such as the 5 and 3 tried below.
        bus.SetWeapon.AddStartCondition(owner, [](const FPActivity& a) { return a.Argument() <= 2; });
        // SetPrevWeapon gets no handler, which the attempts test relies on.
        bus.SetNextWeapon.Bind(owner, [] { return true; });
        bus.Provide<bool>("OnValue_Pause", owner, [this] { return pause; }, [this](const bool& v) { pause = v; });
    }
};

struct FPBusTest : ::testing::Test {
    void SetUp() override {
        bus = engine.CreateObject("player")->AddComponent<FPEventBus>();
        bus->Register(&h);
    }
    void Advance(float s) {
        // Adding 0.5 rounds to the nearest step count; plain truncation could lose a step when the
        // division lands just under a whole number.
        for (int i = 0; i < int(s / 0.01f + 0.5f); ++i) engine.Step(0.01f);
    }
    pf::Engine engine;
    FPEventBus* bus = nullptr;
    Handler h;
};

TEST_F(FPBusTest, ActivitiesStartAndStopByTheirRules) {
    FPActivity& run = bus->Run;
    h.allowStart = false;
    EXPECT_FALSE(run.TryStart());
    h.allowStart = true;
    EXPECT_TRUE(run.TryStart());
    EXPECT_TRUE(run.Active());
    EXPECT_FALSE(run.TryStart());  // already running: no second start
    h.allowStop = false;
    EXPECT_FALSE(run.TryStop());
    EXPECT_TRUE(run.Active());
    run.Stop();  // forced: the stop rule is not asked
    EXPECT_FALSE(run.Active());
    EXPECT_FALSE(run.TryStop());  // nothing to stop
    // Of the three start attempts only the accepted one reached OnStart.
    EXPECT_EQ(h.started.size(), 1u);
}

TEST_F(FPBusTest, AForcedStopCanHoldOffTheNextStart) {
    FPActivity& run = bus->Run;
    ASSERT_TRUE(run.TryStart());
    run.Stop(0.1f);
    EXPECT_FALSE(run.TryStart());
    Advance(0.05f);
    EXPECT_FALSE(run.TryStart());
    // 0.11 s since the stop, just past the 0.1 s pause.
    Advance(0.06f);
    EXPECT_TRUE(run.TryStart());
    run.Stop(0.0f);
    EXPECT_TRUE(run.TryStart());  // a pause of 0 holds nothing
}

TEST_F(FPBusTest, ARefusedStartKeepsTheRunningArgument) {
    FPActivity& set = bus->SetWeapon;
    EXPECT_FALSE(set.TryStart(5));
    EXPECT_EQ(set.Argument(), 0);
    EXPECT_TRUE(set.TryStart(2));
    EXPECT_EQ(set.Argument(), 2);
    set.Stop();
    EXPECT_FALSE(set.TryStart(3));
    // The argument outlives both the stop and the refused 3.
    EXPECT_EQ(set.Argument(), 2);
}

TEST_F(FPBusTest, AttemptsAnswerOnceAndFailWithoutAHandler) {
    EXPECT_TRUE(bus->SetNextWeapon.Try());
    EXPECT_FALSE(bus->SetPrevWeapon.Try());
}

TEST_F(FPBusTest, ValuesGoThroughTheirProvider) {
    bus->Pause.Set(true);
    EXPECT_TRUE(h.pause);
    // Changed behind the bus's back: Get() has to ask the provider, not return the true set
    // earlier.
    h.pause = false;
    EXPECT_FALSE(bus->Pause.Get());
    // Without a provider the bus keeps the value itself.
    bus->InputMoveVector.Set({0.5f, -1.0f});
    EXPECT_EQ(bus->InputMoveVector.Get(), glm::vec2(0.5f, -1.0f));
    EXPECT_FALSE(bus->Provide<bool>("OnValue_NoSuchValue", &h, [] { return true; }, nullptr));
    EXPECT_FALSE(bus->Provide<glm::vec2>("OnValue_Pause", &h, [] { return glm::vec2(0); }, nullptr));  // wrong type
}

TEST_F(FPBusTest, UnregisteringTakesEveryBindingAway) {
    bus->Unregister(&h);
    h.allowStart = false;
    EXPECT_TRUE(bus->Run.TryStart());  // its rule is gone
    h.allowStop = false;
    EXPECT_TRUE(bus->Run.TryStop());  // and so is its stop rule
    EXPECT_TRUE(h.started.empty());
    EXPECT_FALSE(bus->SetNextWeapon.Try());
    bus->Pause.Set(true);
    // With the provider gone, the set no longer reaches the handler.
    EXPECT_FALSE(h.pause);
    bus->Register(&h);
    bus->Register(&h);  // twice is once
    // allowStart is still false from above, so this refusal shows the rule is bound again.
    EXPECT_FALSE(bus->Run.TryStart());
    h.allowStart = true;
    EXPECT_TRUE(bus->Run.TryStart());
    // A doubled binding would have recorded this start twice.
    EXPECT_EQ(h.started.size(), 1u);
}

TEST_F(FPBusTest, AnAutoDurationEndsTheActivity) {
    bus->Reload.SetAutoDuration(0.1f);
    ASSERT_TRUE(bus->Reload.TryStart());
    Advance(0.05f);
    EXPECT_TRUE(bus->Reload.Active());
    // 0.12 s in all, past the 0.1 s duration.
    Advance(0.07f);
    EXPECT_FALSE(bus->Reload.Active());
}

} // namespace
