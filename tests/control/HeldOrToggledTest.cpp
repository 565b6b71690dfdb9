// Crouch and run as held or toggled: the pure rule frame by frame, then the real
// player with the C key, where the default must stay "crouched while held".
#include "control/HeldOrToggled.h"
#include "platform/input/Key.h"
#include "tests/fps/PlayerRig.h"

using namespace fps_test;

namespace {

struct FrameInput {
    bool held, pressed, wanted;
};

TEST(HeldOrToggled, FollowsTheButtonOrFlipsOnEachPress) {
    // A press and hold for two frames, a release, a second press, a release.
    const FrameInput held[] = {{true, true, true}, {true, false, true}, {false, false, false},
                               {true, true, true}, {false, false, false}};
    const FrameInput toggled[] = {{true, true, true}, {true, false, true}, {false, false, true},
                                  {true, true, false}, {false, false, false}};
    struct Case {
        bool toggle;
        const FrameInput* frames;
    };
    for (const Case& c : {Case{false, held}, Case{true, toggled}}) {
        SCOPED_TRACE(c.toggle ? "toggled" : "held");
        HeldOrToggled rule;
        rule.toggle = c.toggle;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rule.Next(c.frames[i].held, c.frames[i].pressed), c.frames[i].wanted);
        }
    }
}

TEST(HeldOrToggled, ResetForgetsAToggledState) {
    HeldOrToggled rule;
    rule.toggle = true;
    ASSERT_TRUE(rule.Next(true, true));
    rule.Reset();
    EXPECT_FALSE(rule.Next(false, false));
}

class CrouchKeyTest : public PlayerRig {};

TEST_F(CrouchKeyTest, HeldByDefaultAndFlippedByEachPressWhenToggled) {
    ASSERT_FALSE(fpInput().ToggleCrouch());
    Press(pf::Key::C);
    EXPECT_TRUE(bus().Crouch.Active());
    Frames(3);
    EXPECT_TRUE(bus().Crouch.Active()) << "held: stays while the key is down";
    Release(pf::Key::C);
    EXPECT_FALSE(bus().Crouch.Active()) << "held: ends with the release";

    fpInput().SetToggleCrouch(true);
    Tap(pf::Key::C);
    Frames(3);
    EXPECT_TRUE(bus().Crouch.Active()) << "toggled: a tap crouches and it lasts";
    Tap(pf::Key::C);
    Frames(3);
    EXPECT_FALSE(bus().Crouch.Active()) << "toggled: the next tap stands up";
}

} // namespace
