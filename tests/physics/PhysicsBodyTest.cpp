// Rigid bodies over a triangle-mesh floor: falling, kinematic pushing, forces,
// per-body switches and the fixed-step clock.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsTestMesh.h"

using namespace pf;

namespace {

constexpr float kG = 9.81f;

struct BodyScene : ::testing::Test {
    PhysicsWorld world;
    test::TestMesh floorMesh = test::Floor(-8, -8, 16);
    ColliderId floor = world.CreateMeshCollider(floorMesh.vertices, floorMesh.indices, {Pose{}, 10, 1});

    static BodyDesc BoxDesc(glm::vec3 position, float mass = 1.0f, float half = 0.5f) {
        BodyDesc desc;
        desc.shape = Shape::Box(glm::vec3(half));
        desc.pose.position = position;
        desc.mass = mass;
        return desc;
    }
    BodyId Box(glm::vec3 position, float mass = 1.0f, float half = 0.5f) {
        return world.CreateBody(BoxDesc(position, mass, half));
    }
    // Far above the floor and apart, gravity off: nothing but the pushes
    // under test.
    int floating = 0;
    BodyDesc FloatingDesc(float mass = 1.0f) {
        BodyDesc desc = BoxDesc({3.0f * float(floating++), 40, 0}, mass);
        desc.gravity = false;
        return desc;
    }
    BodyId FloatingBox(float mass = 1.0f) { return world.CreateBody(FloatingDesc(mass)); }
    void Run(int fixedSteps) {
        for (int i = 0; i < fixedSteps; ++i) world.FixedStep();
    }
};

TEST_F(BodyScene, DynamicBoxFallsAndLandsOnTheFloor) {
    const BodyId box = Box({1, 5, 1});
    Run(25);
    // Bullet integrates velocity first: x_n = x_0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(world.BodyPose(box).position.y, 5.0f - kG * 0.0004f * 25 * 26 / 2, 1e-3f);
    EXPECT_NEAR(world.LinearVelocity(box).y, -kG * 0.5f, 1e-3f);
    Run(125);
    EXPECT_NEAR(world.BodyPose(box).position.y, 0.5f, 0.02f);
    EXPECT_NEAR(world.BodyPose(box).position.x, 1.0f, 0.01f);
    EXPECT_LT(glm::length(world.LinearVelocity(box)), 0.05f);
    const auto ground = world.ContactBelow(box, 1.0f);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->collider, floor);
    EXPECT_NEAR(ground->distance, 0.0f, 0.02f);
    EXPECT_NEAR(ground->normal.y, 1.0f, 1e-3f);
}

TEST_F(BodyScene, ContactBelowMeasuresTheDropAndIgnoresWallsBeside) {
    const BodyId box = Box({0, 3, 0});
    const auto drop = world.ContactBelow(box, 10.0f);
    ASSERT_TRUE(drop);
    EXPECT_NEAR(drop->distance, 2.5f, 2e-3f);
    EXPECT_FALSE(world.ContactBelow(box, 2.0f));
    // Sunk into a wall sideways but with air below: no ground.
    world.CreateCollider({Shape::Box(glm::vec3(0.5f, 5, 5)), Pose{{0.9f, 3, 0}}, 2, false, 0});
    EXPECT_FALSE(world.ContactBelow(box, 2.0f));
    EXPECT_NEAR(world.ContactBelow(box, 10.0f)->distance, 2.5f, 2e-3f);
}

TEST_F(BodyScene, StepRunsFixedStepsFromAccumulatedTime) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        std::vector<int> steps;
    } cases[] = {
        {"two half steps", {0.01f, 0.01f}, {0, 1}},
        {"60 Hz frames", {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f}, {0, 1, 1, 1, 1, 1}},
        {"one exact step", {0.02f}, {1}},
        {"a hitch is capped and dropped", {1.0f, 0.01f}, {kMaxSubSteps, 0}},
        {"nonsense time", {0.0f, -1.0f, NAN, INFINITY}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld fresh;
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(fresh.Step(c.frames[i]), c.steps[i]) << "frame " << i;
    }
}

TEST_F(BodyScene, FrameStepsMatchFixedSteps) {
    PhysicsWorld other;
    other.CreateMeshCollider(floorMesh.vertices, floorMesh.indices, {});
    BodyDesc desc;
    desc.pose.position = {0, 3, 0};
    desc.pose.rotation = glm::angleAxis(0.4f, glm::normalize(glm::vec3(1, 0, 1)));
    const BodyId a = world.CreateBody(desc);
    const BodyId b = other.CreateBody(desc);
    for (int i = 0; i < 60; ++i) world.Step(1 / 60.0f); // 50 fixed steps
    for (int i = 0; i < 50; ++i) other.FixedStep();
    EXPECT_EQ(world.BodyPose(a).position, other.BodyPose(b).position);
    EXPECT_EQ(world.BodyPose(a).rotation, other.BodyPose(b).rotation);
}

TEST_F(BodyScene, InterpolatedPoseBlendsTheLastStep) {
    const BodyId box = FloatingBox();
    const float x0 = world.BodyPose(box).position.x;
    world.SetLinearVelocity(box, {1, 0, 0});
    world.Step(0.03f); // one fixed step, half of the next one pending
    EXPECT_NEAR(world.InterpolationAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(world.BodyPose(box).position.x - x0, 0.02f, 1e-5f);
    EXPECT_NEAR(world.InterpolatedBodyPose(box).position.x - x0, 0.01f, 1e-5f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    std::vector<float> frames; // empty: one FixedStep
    glm::vec3 expectedVelocity;
};

TEST_F(BodyScene, ForcesAndImpulsesChangeVelocityByTheirImpulse) {
    // 4 N on 2 kg.
    const ForceCase cases[] = {
        {"force over one fixed step", ForceMode::Force, {}, {0.04f, 0, 0}},
        {"impulse", ForceMode::Impulse, {}, {2.0f, 0, 0}},
        // Pushed every frame for 0.1 s at 100 Hz: two frames share each step.
        {"force every frame at 100 Hz", ForceMode::Force, std::vector<float>(10, 0.01f), {0.2f, 0, 0}},
        {"force every frame at 60 Hz", ForceMode::Force, std::vector<float>(6, 1 / 60.0f), {0.2f, 0, 0}},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BodyId body = FloatingBox(2.0f);
        if (c.frames.empty()) {
            world.AddForce(body, {4, 0, 0}, c.mode);
            world.FixedStep();
        } else {
            for (float dt : c.frames) {
                world.AddForce(body, {4, 0, 0}, c.mode);
                world.Step(dt);
            }
        }
        const glm::vec3 v = world.LinearVelocity(body);
        EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f);
        EXPECT_NEAR(glm::length(world.AngularVelocity(body)), 0.0f, 1e-6f);
        // Spent: the next step adds nothing.
        world.FixedStep();
        EXPECT_NEAR(world.LinearVelocity(body).x, v.x, 1e-4f);
        world.RemoveBody(body);
    }
}

TEST_F(BodyScene, ForceAtAPointMakesTheBodyRotate) {
    const BodyId body = FloatingBox();
    const glm::vec3 centre = world.BodyPose(body).position;
    // Pushing +z on the +x side of the box spins it about -y.
    ASSERT_TRUE(world.AddForceAtPosition(body, {0, 0, 10}, centre + glm::vec3(1, 0, 0)));
    world.FixedStep();
    const glm::vec3 spin = world.AngularVelocity(body);
    // Unit cube of 1 kg: I = 1/6, so 10 N m for 0.02 s gives 1.2 rad/s.
    EXPECT_NEAR(spin.y, -1.2f, 0.01f);
    EXPECT_NEAR(spin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-5f);
    EXPECT_NEAR(world.LinearVelocity(body).z, 0.2f, 1e-4f);
    Run(10);
    EXPECT_GT(std::abs(glm::angle(world.BodyPose(body).rotation)), 0.2f);

    // The same push on a body with rotation frozen only moves it.
    const BodyId upright = FloatingBox();
    ASSERT_TRUE(world.SetFreezeRotation(upright, true));
    world.AddForceAtPosition(upright, {0, 0, 10}, world.BodyPose(upright).position + glm::vec3(1, 0, 0),
                             ForceMode::Impulse);
    Run(5);
    EXPECT_EQ(world.AngularVelocity(upright), glm::vec3(0.0f));
    EXPECT_NEAR(world.LinearVelocity(upright).z, 10.0f, 1e-4f);
}

TEST_F(BodyScene, KinematicBodyIgnoresGravityAndForcesButPushes) {
    BodyDesc desc;
    desc.shape = Shape::Box(glm::vec3(0.5f));
    desc.pose.position = {-4, 0.5f, 0};
    desc.kinematic = true;
    const BodyId pusher = world.CreateBody(desc);
    const BodyId crate = Box({-2, 0.5f, 0});
    Run(10);
    EXPECT_EQ(world.BodyPose(pusher).position, glm::vec3(-4, 0.5f, 0));
    EXPECT_FALSE(world.AddForce(pusher, {100, 0, 0}));
    EXPECT_FALSE(world.SetLinearVelocity(pusher, {1, 0, 0}));
    EXPECT_TRUE(world.IsKinematic(pusher));
    EXPECT_FALSE(world.MoveKinematic(crate, Pose{}));

    // Drive the pusher 4 m along +x in 1 s, one target per frame.
    for (int i = 1; i <= 50; ++i) {
        ASSERT_TRUE(world.MoveKinematic(pusher, Pose{{-4 + 0.08f * i, 0.5f, 0}}));
        // Queries see the target before it is simulated.
        EXPECT_NEAR(world.BodyPose(pusher).position.x, -4 + 0.08f * i, 1e-5f);
        world.Step(0.02f);
        if (i == 25) {
            EXPECT_NEAR(world.LinearVelocity(pusher).x, 4.0f, 1e-3f);
        }
    }
    EXPECT_NEAR(world.BodyPose(pusher).position.x, 0.0f, 1e-5f);
    // The crate was shoved ahead of the pusher's face at x = 0.5.
    EXPECT_GT(world.BodyPose(crate).position.x, 0.9f);

    // Released, the pusher becomes an ordinary falling box.
    world.TeleportBody(pusher, Pose{{-6, 3, -6}});
    ASSERT_TRUE(world.SetKinematic(pusher, false));
    Run(100);
    EXPECT_NEAR(world.BodyPose(pusher).position.y, 0.5f, 0.02f);
    // And made kinematic again it stays where it is put.
    ASSERT_TRUE(world.SetKinematic(pusher, true));
    world.TeleportBody(pusher, Pose{{-6, 3, -6}});
    Run(20);
    EXPECT_NEAR(world.BodyPose(pusher).position.y, 3.0f, 1e-5f);
}

TEST_F(BodyScene, GravityDampingAndTeleportArePerBody) {
    BodyDesc weightless = BoxDesc({0, 5, 0});
    weightless.gravity = false;
    const BodyId floating = world.CreateBody(weightless);
    const BodyId falling = Box({3, 5, 3});
    Run(25);
    EXPECT_EQ(world.BodyPose(floating).position.y, 5.0f);
    EXPECT_LT(world.BodyPose(falling).position.y, 4.0f);

    // Linear damping 0.5 halves the speed each second.
    BodyDesc dampedDesc = FloatingDesc();
    dampedDesc.linearDamping = 0.5f;
    dampedDesc.angularDamping = 0.0f;
    const BodyId damped = world.CreateBody(dampedDesc);
    world.SetLinearVelocity(damped, {2, 0, 0});
    Run(50);
    EXPECT_NEAR(world.LinearVelocity(damped).x, 1.0f, 0.01f);

    // Teleport keeps or drops the velocity on request and is seen at once.
    world.SetLinearVelocity(falling, {0, -3, 0});
    ASSERT_TRUE(world.TeleportBody(falling, Pose{{-5, 6, 5}}));
    EXPECT_EQ(world.LinearVelocity(falling), glm::vec3(0, -3, 0));
    EXPECT_EQ(world.Raycast({-5, 10, 5}, {0, -1, 0}, kInfinity)->body, falling);
    ASSERT_TRUE(world.TeleportBody(falling, Pose{{-5, 6, 5}}, true));
    EXPECT_EQ(world.LinearVelocity(falling), glm::vec3(0.0f));
}

TEST_F(BodyScene, LayersMasksAndShapeChanges) {
    // A body whose mask leaves out the terrain layer falls through the floor.
    BodyDesc ghost;
    ghost.pose.position = {0, 1, 0};
    ghost.collisionMask = ~LayerBit(10);
    ghost.layer = 6;
    ghost.userData = 66;
    const BodyId id = world.CreateBody(ghost);
    Run(25);
    EXPECT_LT(world.BodyPose(id).position.y, 0.0f);
    // Queries see it by its own layer.
    const glm::vec3 at = world.BodyPose(id).position;
    EXPECT_EQ(world.Raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10, LayerBit(6))->userData, 66u);
    EXPECT_FALSE(world.Raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 4, LayerBit(5)));

    // A body of the usual mask whose shape changes lands on the floor as its new shape.
    const BodyId reshaped = Box({0, 2, 0});
    ASSERT_TRUE(world.SetBodyShape(reshaped, Shape::Sphere(0.25f)));
    Run(100);
    EXPECT_NEAR(world.BodyPose(reshaped).position.y, 0.25f, 0.02f);
    ASSERT_TRUE(world.RemoveBody(reshaped));

    ASSERT_TRUE(world.RemoveBody(id));
    EXPECT_FALSE(world.IsValid(id));
    EXPECT_FALSE(world.TeleportBody(id, Pose{}));
    EXPECT_EQ(world.BodyUserData(id), 0u);
    EXPECT_EQ(world.BodyCount(), 0u);
}

} // namespace
