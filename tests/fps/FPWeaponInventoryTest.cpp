// The weapon inventory of the play scene's player: slot 1 the claws, slot 2 the
// held block. Switching takes its time, the steps stop at the ends, and a switch
// holds off the attack.
#include "platform/fps/FPWeapon.h"
#include "tests/fps/PlayerRig.h"

using namespace fps_test;

namespace {

// The tests ask for weapons through the player's bus and read the result back from the inventory.
// A switch passes through ID 0: the old weapon is put away as SetWeapon starts, and the new one
// becomes current when the switch duration is over. Tests that check the new weapon therefore let
// that time pass first.
class FPInventoryTest : public PlayerRig {};

TEST_F(FPInventoryTest, StartsWithTheClawsAndNamesTheItemTypes) {
    EXPECT_EQ(inventory().WeaponCount(), 2);
    EXPECT_EQ(inventory().CurrentWeaponID(), 1);
    EXPECT_EQ(inventory().ItemTypeDisplayName(2), "HandBlock");
    // A number with no item gives an empty name, not an error.
    EXPECT_EQ(inventory().ItemTypeDisplayName(3), "");
    EXPECT_TRUE(inventory().Weapon(1)->Wielded());
    EXPECT_TRUE(inventory().Weapon(1)->RenderersDrawn());
    EXPECT_FALSE(inventory().Weapon(2)->RenderersDrawn());
}

TEST_F(FPInventoryTest, ASwitchTakesItsTimeWithTheActivityActive) {
    ASSERT_TRUE(bus().SetWeapon.TryStart(2));
    EXPECT_TRUE(bus().SetWeapon.Active());
    EXPECT_EQ(inventory().CurrentWeaponID(), 0);
    EXPECT_FALSE(inventory().Weapon(1)->RenderersDrawn());  // put away at once
    EXPECT_FALSE(bus().SetWeapon.TryStart(1));              // one switch at a time
    EXPECT_FALSE(bus().Attack.TryStart());
    EXPECT_FALSE(bus().Zoom.TryStart());
    // This stops 0.06 s short of the end, and the next 0.1 s goes 0.04 s past it.
    Seconds(inventory().switchDuration - 0.06f);
    EXPECT_TRUE(bus().SetWeapon.Active());
    Seconds(0.1f);
    EXPECT_FALSE(bus().SetWeapon.Active());
    EXPECT_EQ(inventory().CurrentWeaponID(), 2);
    EXPECT_EQ(inventory().CurrentItemTypeDisplayName(), "HandBlock");
    EXPECT_TRUE(inventory().Weapon(2)->RenderersDrawn());
    EXPECT_TRUE(bus().Attack.TryStart());
}

TEST_F(FPInventoryTest, SwitchesOnlyToAnotherSlotThatExists) {
    EXPECT_FALSE(bus().SetWeapon.TryStart(1));  // already in hand
    EXPECT_FALSE(bus().SetWeapon.TryStart(3));
    EXPECT_FALSE(bus().SetWeapon.TryStart(-1));
    Wield(0);  // empty hands
    EXPECT_EQ(inventory().CurrentWeapon(), nullptr);
}

TEST_F(FPInventoryTest, StepsFailAtTheEndsOfTheList) {
    struct Step {
        bool next;
        bool ok;
        int after;
    };
    // Each row starts from the slot the row before left: prev fails at 1, next goes to 2, next
    // fails at 2, prev returns to 1.
    const Step steps[] = {{false, false, 1}, {true, true, 2}, {true, false, 2}, {false, true, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.next ? "next" : "prev") << " from " << inventory().CurrentWeaponID());
        EXPECT_EQ(s.next ? bus().SetNextWeapon.Try() : bus().SetPrevWeapon.Try(), s.ok);
        // The wait outlasts the switch, since one still running would refuse the next step.
        Seconds(inventory().switchDuration + 0.1f);
        EXPECT_EQ(inventory().CurrentWeaponID(), s.after);
    }
}

TEST_F(FPInventoryTest, ASwitchEndsAnAttackInProgress) {
    ASSERT_TRUE(bus().Attack.TryStart());
    ASSERT_TRUE(bus().SetWeapon.TryStart(2));
    // No frame is stepped in between, so the attack must end within the TryStart call itself.
    EXPECT_FALSE(bus().Attack.Active());
}

} // namespace
