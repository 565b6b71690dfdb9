// The character motor the enemies walk with: direction and speed, jumps under its own
// gravity, ground contact, walls, a stopped game and moves from outside.
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "tests/combat/CombatFixture.h"

using namespace combat_test;

namespace {

// Walks, drops and jumps a motor in the combat fixture's world and compares where its feet end up
// with distances and times worked out from speed, gravity and jump height. Make() builds a motor
// and lets it settle; a test then sets inputMoveDirection or inputJump, steps frames and reads
// Feet() and IsGrounded(). The inputs hold until a test changes them. Loops that make a motor per
// case destroy it and run a frame before the next one starts at the same spot.
class CharacterMotorTest : public CombatFixture {
protected:
    void BuildExtras(pf::Engine& e) override {
        // In z the wall reaches from -14 to -6, so only a motor walking at about z -10 meets it.
        AddSolidBox(e, "Wall", {6.0f, 1.0f, -10.0f}, {1.0f, 2.0f, 8.0f});  // x from 5.5
    }
    // A bare motor on the floor (feet at `feet`), started and settled.
    pf::CharacterMotor* Make(glm::vec3 feet, float gravity = 20.0f, float jumpHeight = 1.0f) {
        pf::GameObject* o = engine.CreateObject("Walker");
        o->transform().localPosition = feet;
        auto* m = o->AddComponent<pf::CharacterMotor>([&](pf::CharacterMotor& c) {
            c.radius = 0.3f;
            c.height = 1.0f;
            c.movement.gravity = gravity;
            c.jumping.baseHeight = jumpHeight;
        });
        // The falling test derives its starting speed from exactly three frames here; change both
        // together.
        Frames(3);
        return m;
    }
    glm::vec3 Feet(const pf::CharacterMotor& m) const { return m.transform().position(); }
};

TEST_F(CharacterMotorTest, WalksTheHorizontalPartOfItsDirectionAtMostAtItsSpeed) {
    struct Case {
        glm::vec3 input;
        glm::vec3 expected;  // units moved in one second
    };
    // The motor's top speed is 2. {3, 0, 4} has length 5 and is cut to {0.6, 0, 0.8}, giving {1.2,
    // 0, 1.6} in a second; a length of 0.5 is kept and gives half speed.
    const Case cases[] = {
        {{1, 0, 0}, {2, 0, 0}},
        {{0, 0, -0.5f}, {0, 0, -1}},
        {{0, 5, 3}, {0, 0, 2}},    // up is ignored, and too long is cut to 1
        {{3, 0, 4}, {1.2f, 0, 1.6f}},
    };
    pf::CharacterMotor* m = Make({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(m->IsGrounded());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input.x << " " << c.input.y << " " << c.input.z);
        m->Teleport({0.0f, 0.0f, 0.0f});
        // The last case's direction still acts during this frame, so the start is read after it.
        Frame();
        const glm::vec3 start = Feet(*m);
        m->inputMoveDirection = c.input;
        Seconds(1.0f);
        EXPECT_LT(glm::distance(Feet(*m) - start, c.expected), 0.05f);
        EXPECT_TRUE(m->IsGrounded());
    }
    // The last direction stays set, so canControl alone must stop the motor, and without a glide.
    m->canControl = false;
    const glm::vec3 stop = Feet(*m);
    Seconds(0.5f);
    EXPECT_LT(glm::distance(Feet(*m), stop), 1e-3f);
}

TEST_F(CharacterMotorTest, JumpsItsBaseHeightUnderItsOwnGravityOncePerPress) {
    struct Case {
        float gravity, height;
    };
    for (const Case& c : {Case{20.0f, 1.0f}, Case{20.0f, 0.5f}, Case{6.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "g " << c.gravity << " h " << c.height);
        pf::CharacterMotor* m = Make({-3.0f, 0.0f, 3.0f}, c.gravity, c.height);
        const float ground = Feet(*m).y;
        m->inputJump = true;  // and held
        float peak = ground;
        double left = -1.0, landed = -1.0;
        for (int i = 0; i < 200 && landed < 0; ++i) {
            Frame();
            peak = std::max(peak, Feet(*m).y);
            // The frame that first shows the motor off the ground has already moved it, so the
            // jump began one kDt earlier. Landing counts only once this is set, or standing at the
            // start would end the loop.
            if (left < 0 && !m->IsGrounded()) left = Now() - kDt;
            if (left >= 0 && m->IsGrounded()) landed = Now();
        }
        ASSERT_GT(landed, 0.0);
        EXPECT_NEAR(peak - ground, c.height, 0.1f * c.height + 0.02f);  // stepped, a little short
        // Rise and fall each take sqrt(2h/g): for height 1 under gravity 20 that is 0.316 s each
        // way, 0.632 s in all.
        EXPECT_NEAR(landed - left, 2.0 * std::sqrt(2.0 * c.height / c.gravity), 2.5 * kDt);
        Seconds(1.0f);
        EXPECT_TRUE(m->IsGrounded()) << "holding the input jumps once";
        EXPECT_NEAR(Feet(*m).y, ground, 1e-3f);
        m->inputJump = false;
        // The motor has to see a frame with the input released before it takes the next one as a
        // new press.
        Frame();
        m->inputJump = true;
        Frame();
        EXPECT_FALSE(m->IsGrounded()) << "a new press jumps again";
        engine.Destroy(m->gameObject());
        Frame();
    }
}

TEST_F(CharacterMotorTest, APressJustBeforeTouchingGroundStillJumps) {
    const float airtime = 2.0f * std::sqrt(2.0f * 1.0f / 20.0f);
    // How long before the expected landing the second press comes. Of the 0.63 s flight, 0.08
    // waits about 0.55 s and 0.5 only about 0.13 s.
    for (float early : {0.08f, 0.5f}) {
        SCOPED_TRACE(early);
        pf::CharacterMotor* m = Make({3.0f, 0.0f, 3.0f});
        m->inputJump = true;
        Frame();
        m->inputJump = false;
        Seconds(airtime - early);
        ASSERT_FALSE(m->IsGrounded());
        m->inputJump = true;  // pressed in the air, then held
        bool landed = false, again = false;
        for (int i = 0; i < 60; ++i) {
            Frame();
            if (m->IsGrounded()) landed = true;
            else if (landed) again = true;
        }
        EXPECT_TRUE(landed);
        EXPECT_EQ(again, early < m->jumping.pressWindow);
        engine.Destroy(m->gameObject());
        Frame();
    }
}

TEST_F(CharacterMotorTest, FallsUnderItsGravityAndStandsOnTheGround) {
    for (float gravity : {20.0f, 5.0f}) {
        SCOPED_TRACE(gravity);
        pf::CharacterMotor* m = Make({-6.0f, 3.0f, -3.0f}, gravity);
        // Three frames have passed since it was made; measure from here.
        const float y0 = Feet(*m).y;
        // The speed already gained in Make()'s three frames; without it the expected drop would be
        // too small.
        const float v0 = -gravity * 3 * kDt;
        Seconds(0.2f);
        const float t = 0.2f;
        EXPECT_NEAR(Feet(*m).y, y0 + v0 * t - 0.5f * gravity * t * t, 0.06f);
        // Even under gravity 5 a fall of 3 units takes only about 1.1 s.
        Seconds(2.0f);
        EXPECT_TRUE(m->IsGrounded());
        EXPECT_NEAR(Feet(*m).y, 0.0f, 0.05f);
        engine.Destroy(m->gameObject());
        Frame();
    }
}

TEST_F(CharacterMotorTest, AWallStopsIt) {
    pf::CharacterMotor* m = Make({3.0f, 0.0f, -10.0f});
    m->inputMoveDirection = {1.0f, 0.0f, 0.0f};
    // The 2.2 units to the wall take about 1.1 s at speed 2; the rest is spent pushing against it.
    Seconds(3.0f);
    EXPECT_NEAR(Feet(*m).x, 5.5f - 0.3f, 0.05f);  // the wall face less the radius
}

TEST_F(CharacterMotorTest, AStoppedGameHoldsItAndAMoveFromOutsideTakesTheCapsuleAlong) {
    pf::CharacterMotor* m = Make({0.0f, 0.0f, 8.0f});
    m->inputMoveDirection = {1.0f, 0.0f, 0.0f};
    pf::Time::setTimeScale(0.0f);
    const glm::vec3 held = Feet(*m);
    Seconds(1.0f);
    // Exact equality: with the direction still set, no drift at all is allowed.
    EXPECT_EQ(Feet(*m), held);
    pf::Time::setTimeScale(1.0f);

    m->inputMoveDirection = glm::vec3(0.0f);
    // Sets the transform directly instead of calling Teleport(). The capsule must follow, or the
    // next frame would pull the feet back to the old place.
    m->transform().setPosition({-8.0f, 2.0f, 8.0f});  // as a spawner or a respawn would
    Frame();
    EXPECT_NEAR(Feet(*m).x, -8.0f, 1e-3f);
    EXPECT_LT(Feet(*m).y, 2.0f);
    // Only the start of a fall from 2: the move must neither drop the motor to the floor nor leave
    // it hanging.
    EXPECT_GT(Feet(*m).y, 1.8f);
    Seconds(1.5f);
    EXPECT_TRUE(m->IsGrounded());
    EXPECT_NEAR(glm::distance(Feet(*m), glm::vec3(-8.0f, 0.0f, 8.0f)), 0.0f, 0.05f);
}

TEST_F(CharacterMotorTest, ASwitchedOffMotorLeavesNoBodyBehind) {
    pf::CharacterMotor* m = Make({8.0f, 0.0f, 8.0f});
    auto bodyBelow = [&] {
        // The filter lets only layer 2 answer, so the floor under the motor doesn't count as a
        // hit.
        auto hit = physics.world().Raycast({8.0f, 3.0f, 8.0f}, {0, -1, 0}, 10.0f, pf::QueryFilter(pf::LayerBit(2)));
        return hit.has_value();
    };
    EXPECT_TRUE(bodyBelow());
    m->gameObject()->SetActive(false);
    // No frame runs between switching and asking, so the body has to go, and below come back, at
    // once.
    EXPECT_FALSE(bodyBelow());
    m->gameObject()->SetActive(true);
    EXPECT_TRUE(bodyBelow());
}

} // namespace
