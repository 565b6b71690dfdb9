// The weapon animation: the strike event comes at the strike frame of every swing
// while "attack" is set, at the controller's speed, and never while the weapon is
// put away.
#include "platform/fps/FPAnimator.h"
#include "platform/fps/FPWeapon.h"
#include "tests/fps/PlayerRig.h"

using namespace fps_test;

namespace {

struct StrikeProbe : pf::ComponentT<StrikeProbe> {
    std::vector<double> times;
    bool OnMessage(std::string_view name, const pf::MessageArg&) override {
        if (name != "Strike") return false;
        times.push_back(pf::Engine::Get().time().time);
        return true;
    }
};

struct FPAnimatorTest : ::testing::Test {
    void SetUp() override {
        pf::GameObject* w = engine.CreateObject("weapon");
        engine.CreateObject("Pivot", w);
        weapon = w->AddComponent<pf::FPWeapon>();
        probe = w->AddComponent<StrikeProbe>();
        anim = w->AddComponent<pf::FPAnimator>([](pf::FPAnimator& a) {
            a.clipLength = 0.4f;
            a.strikeTime = 0.1f;
            a.strikeEvent = "Strike";
        });
        weapon->Wield(true);
        engine.Step(0.0f);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, as a float quotient can fall just under it
        // and lose one: 0.15 s gives 15 frames.
        for (int i = 0; i < int(seconds / 0.01f + 0.5f); ++i) engine.Step(0.01f);
    }
    pf::Engine engine;
    pf::FPWeapon* weapon = nullptr;
    StrikeProbe* probe = nullptr;
    pf::FPAnimator* anim = nullptr;
};

TEST_F(FPAnimatorTest, StrikesOnceASwingAtItsSpeed) {
    anim->speed = 0.5f;  // a swing lasts 0.8 s, the strike 0.2 s in
    anim->SetBool("attack", true);
    Run(2.0f);
    ASSERT_EQ(probe->times.size(), 3u);  // at 0.2, 1.0 and 1.8 s
    EXPECT_NEAR(probe->times[0], 0.2, 0.011);
    EXPECT_NEAR(probe->times[1] - probe->times[0], 0.8, 0.011);
    EXPECT_NEAR(probe->times[2] - probe->times[1], 0.8, 0.011);
}

TEST_F(FPAnimatorTest, ClearingAttackLetsTheSwingFinishThenRests) {
    anim->SetBool("attack", true);
    // At 0.15 s the strike at 0.1 s is past but the clip still has 0.25 s to go; the next 0.3 s
    // carries it over the end.
    Run(0.15f);
    anim->SetBool("attack", false);
    EXPECT_TRUE(anim->Playing());
    Run(0.3f);
    EXPECT_FALSE(anim->Playing());
    EXPECT_EQ(probe->times.size(), 1u);
    Run(1.0f);
    EXPECT_EQ(probe->times.size(), 1u);
}

TEST_F(FPAnimatorTest, NothingMovesWhileTheWeaponIsPutAwayOrTimeStands) {
    anim->SetBool("attack", true);
    weapon->Wield(false);
    Run(1.0f);
    EXPECT_TRUE(probe->times.empty());
    weapon->Wield(true);
    pf::Time::setTimeScale(0.0f);
    Run(1.0f);
    EXPECT_TRUE(probe->times.empty());
    pf::Time::setTimeScale(1.0f);
    // One frame more than the 0.1 s strike time, so a single strike is due only if the swing
    // gained nothing while it was held.
    Run(0.11f);
    EXPECT_EQ(probe->times.size(), 1u);
}

} // namespace
