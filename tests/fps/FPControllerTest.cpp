// The player controller on a floor with a one-unit block: walking relative to the
// yaw, the speeds, no climbing without a jump, and the bus rules it adds.
#include "tests/fps/PlayerRig.h"

using namespace fps_test;

namespace {

class FPControllerTest : public PlayerRig {
protected:
    void BuildExtras(pf::Engine& e) override { AddSolidBox(e, "Block", {3.5f, 0.5f, 0.0f}, {1.0f, 1.0f, 4.0f}); }
    void SetUp() override {
        PlayerRig::SetUp();
        fpInput().setEnabled(false);  // the tests drive the bus themselves
    }
    glm::vec3 feet() { return player->transform().position(); }
    void Move(glm::vec2 v, float seconds) {
        int n = int(seconds / kDt + 0.5f);
        for (int i = 0; i < n; ++i) {
            bus().InputMoveVector.Set(v);
            Frame();
        }
    }
};

TEST_F(FPControllerTest, WalksAlongTheYaw) {
    struct Case {
        float yaw;
        glm::vec2 input;
        glm::vec3 direction;
    };
    const Case cases[] = {
        {180.0f, {0, 1}, {0, 0, -1}},   // ahead, turned round: south
        {180.0f, {1, 0}, {-1, 0, 0}},   // right when facing south is west
        {270.0f, {0, -1}, {1, 0, 0}},   // back, facing west: east
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        controller().Teleport({0.0f, 0.0f, -8.0f});  // clear of the block
        camera().SetYaw(c.yaw);
        Frame();
        const glm::vec3 start = feet();
        Move(c.input, 1.0f);
        const glm::vec3 moved = feet() - start;
        EXPECT_NEAR(glm::dot(moved, c.direction), controller().walkSpeed, 0.1f);
        EXPECT_NEAR(glm::length(moved), controller().walkSpeed, 0.1f);
        Move({0, 0}, 0.1f);
    }
}

TEST_F(FPControllerTest, RunsAndCrouchesAtTheirSpeedsButNeverRunsCrouched) {
    camera().SetYaw(180.0f);  // away from the block
    Frame();
    ASSERT_TRUE(bus().Run.TryStart());
    glm::vec3 start = feet();
    Move({0, 1}, 1.0f);
    EXPECT_NEAR(glm::length(feet() - start), controller().runSpeed, 0.1f);

    ASSERT_TRUE(bus().Crouch.TryStart());
    EXPECT_FALSE(bus().Run.Active());   // a crouch ends the run
    EXPECT_FALSE(bus().Run.TryStart());  // and none starts while crouched
    start = feet();
    Move({0, 1}, 1.0f);
    EXPECT_NEAR(glm::length(feet() - start), controller().crouchSpeed, 0.1f);
    EXPECT_NEAR(cameraObject().transform().localPosition.y, controller().crouchEyeHeight, 1e-4f);
}

TEST_F(FPControllerTest, ABlockIsJumpedOntoNotWalkedUp) {
    camera().SetYaw(90.0f);  // east, toward the block at x 3..4
    Move({0, 1}, 1.5f);
    EXPECT_LT(feet().x, 3.0f);
    EXPECT_LT(feet().y, 0.1f);

    ASSERT_TRUE(controller().Grounded());
    ASSERT_TRUE(bus().Jump.TryStart());
    bus().Jump.Stop();
    Frame();
    EXPECT_FALSE(bus().Jump.TryStart());  // no jump off the air
    Move({0, 1}, 0.4f);
    Move({0, 0}, 1.0f);
    EXPECT_TRUE(controller().Grounded());
    EXPECT_NEAR(feet().y, 1.0f, 0.05f);
    EXPECT_GT(feet().x, 3.0f);
}

TEST_F(FPControllerTest, TeleportStopsAFall) {
    controller().Teleport({0.0f, 10.0f, 0.0f});
    Frames(20);
    ASSERT_LT(controller().Velocity().y, -2.0f);
    controller().Teleport({1.0f, 5.0f, 1.0f});
    Frame();
    EXPECT_NEAR(feet().y, 5.0f, 0.02f);  // one frame of gravity from rest, not from the old speed
}

} // namespace
