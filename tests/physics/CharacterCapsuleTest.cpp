// The character capsule on triangle-mesh terrain: a flat floor with single
// blocks built into the same mesh, as the terrain mesher makes them.
#include <gtest/gtest.h>

#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsTestMesh.h"

using namespace pf;

namespace {

// Drives a CharacterCapsule through small terrains and compares where its feet end up with
// positions worked out by hand. A test builds the terrain, creates the capsule on it and calls
// Walk, which sets a velocity and runs fixed updates; the world itself is stepped only where the
// body is under test. Most expected positions come from the radius and the skin: against a face at
// x = 2 the centre stops at 2 - 0.3 - 0.02 = 1.68.
constexpr uint32_t kTerrainLayer = 10;
// The gap the capsule keeps from surfaces; at rest the feet are this far above the ground, not on
// it.
constexpr float kSkin = 0.02f;
// Must match the radius in a default CharacterDesc, since the expected stops are computed from it.
constexpr float kRadius = 0.3f;
// Bullet's sweeps stop within about a millimetre of a surface.
constexpr float kSweepTolerance = 5e-3f;

struct CharacterScene : ::testing::Test {
    PhysicsWorld world;
    ColliderId terrain;
    CharacterDesc desc;

    // Floor over x, z in [-8, 8] plus one box per entry.
    void BuildTerrain(std::initializer_list<std::pair<glm::vec3, glm::vec3>> boxes) {
        test::TestMesh mesh = test::Floor(-8, -8, 16);
        for (const auto& [lo, hi] : boxes) mesh.AddBox(lo, hi);
        // The first call makes the collider and later ones swap its mesh, so a rebuild under a
        // standing character takes the same path as a terrain edit.
        if (terrain.IsNull())
            terrain = world.CreateMeshCollider(mesh.vertices, mesh.indices, {Pose{}, kTerrainLayer, 1});
        else
            world.ReplaceMesh(terrain, mesh.vertices, mesh.indices);
    }
    // Runs 50 updates a second, rounded to the nearest count: 0.3 s gives 15 even if the float
    // product falls a little short. The velocity stays set afterwards, and a zero one leaves only
    // the vertical motion.
    void Walk(CharacterCapsule& c, glm::vec3 velocity, float seconds) {
        c.SetWalkVelocity(velocity);
        for (int i = 0; i < int(seconds * 50 + 0.5f); ++i) c.Update(kFixedTimeStep);
    }
};

TEST_F(CharacterScene, StandsOnTheFloorAndWalks) {
    BuildTerrain({});
    CharacterCapsule c(world, desc, {0, 0, 0});
    EXPECT_TRUE(c.IsGrounded());
    Walk(c, {0, 0, -3}, 1.0f);
    EXPECT_NEAR(c.FeetPosition().z, -3.0f, 0.01f);
    EXPECT_NEAR(c.FeetPosition().y, 0.0f, kSkin + kSweepTolerance);
    EXPECT_NEAR(c.Velocity().z, -3.0f, 0.01f);
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_NEAR(c.GroundNormal().y, 1.0f, 1e-3f);
    // Stopping stops.
    Walk(c, {0, 0, 0}, 0.2f);
    EXPECT_NEAR(c.FeetPosition().z, -3.0f, 0.01f);
}

TEST_F(CharacterScene, FallsAndLands) {
    BuildTerrain({});
    CharacterCapsule c(world, desc, {1, 3, 1});
    EXPECT_FALSE(c.IsGrounded());
    Walk(c, {}, 0.3f);
    EXPECT_FALSE(c.IsGrounded());
    // With gravity near 9.81, 0.3 s of falling gives about -2.9 m/s and a drop of about 0.45 m, so
    // the floor is still far off.
    EXPECT_LT(c.VerticalSpeed(), -2.0f);
    Walk(c, {}, 1.0f);
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_EQ(c.VerticalSpeed(), 0.0f);
    EXPECT_NEAR(c.FeetPosition().y, kSkin, kSweepTolerance);
}

TEST_F(CharacterScene, StepsOntoLowLedgesButNotOntoBlocks) {
    struct Case {
        float ledge;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.2f, true}, {0.4f, false}, {0.5f, false}, {1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledge);
        // The ledge runs from x = 2 to 6, and 1.5 s at 3 m/s end at about 4.5, so a character that
        // climbed is still on top when checked. The character of the last case is already
        // destroyed and cannot stand in the way.
        BuildTerrain({{{2, 0, -2}, {6, c.ledge, 2}}});
        CharacterCapsule character(world, desc, {0, 0, 0});
        Walk(character, {3, 0, 0}, 1.5f);
        const glm::vec3 feet = character.FeetPosition();
        EXPECT_TRUE(character.IsGrounded());
        if (c.climbs) {
            EXPECT_GT(feet.x, 4.0f);
            EXPECT_NEAR(feet.y, c.ledge, kSkin + kSweepTolerance);
        } else {
            // Stopped at the edge (a rounded capsule meets a low edge a
            // little before the face).
            EXPECT_GT(feet.x, 1.6f);
            // The limit is x = 1.75, while a square meeting with the face would give 1.68.
            EXPECT_LT(feet.x, 2.0f - kRadius + 0.05f);
            EXPECT_NEAR(feet.y, 0.0f, kSkin + kSweepTolerance);
        }
    }
}

TEST_F(CharacterScene, JumpsOntoABlock) {
    BuildTerrain({{{2, 0, 0}, {3, 1, 1}}});
    CharacterCapsule c(world, desc, {0, 0, 0.5f});
    // Walking into it is not enough.
    Walk(c, {2, 0, 0}, 1.5f);
    ASSERT_NEAR(c.FeetPosition().x, 2.0f - kRadius - kSkin, 0.01f);
    ASSERT_LT(c.FeetPosition().y, 0.05f);

    // Back to the start and grounded without an update, which the jump needs.
    c.Teleport({0, 0, 0.5f});
    ASSERT_TRUE(c.IsGrounded());
    ASSERT_TRUE(c.Jump(6.0f));
    EXPECT_FALSE(c.IsGrounded());
    EXPECT_FALSE(c.Jump(6.0f)); // no double jump
    Walk(c, {2, 0, 0}, 0.3f);
    EXPECT_FALSE(c.IsGrounded());
    // After 0.3 s the rise is about 6 * 0.3 - 0.44 = 1.36 m, already higher than the block.
    EXPECT_GT(c.FeetPosition().y, 1.0f);
    // In the air for about a second, it comes down through 1 m near x = 2.05, and 1.2 s at 2 m/s
    // end near 2.4, on the block's top from 2 to 3.
    Walk(c, {2, 0, 0}, 0.9f);
    Walk(c, {}, 0.3f);
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_NEAR(c.FeetPosition().y, 1.0f + kSkin, kSweepTolerance);
    EXPECT_GT(c.FeetPosition().x, 2.0f);
    EXPECT_LT(c.FeetPosition().x, 3.0f);
}

TEST_F(CharacterScene, WalksThroughADoorwayItFits) {
    // Lintel from 1.9 m up: 1.8 m character, 0.25 m step height.
    BuildTerrain({{{2, 1.9f, -2}, {3, 3, 2}}});
    // The head is at about 1.82 m, under the lintel, but lifted by a full step it would be at 2.07
    // and inside it. Walking on must therefore not depend on having room for the whole step.
    CharacterCapsule c(world, desc, {0, 0, 0});
    Walk(c, {3, 0, 0}, 1.5f);
    EXPECT_GT(c.FeetPosition().x, 4.0f);
    EXPECT_TRUE(c.IsGrounded());
}

TEST_F(CharacterScene, HeadHitsTheCeilingOnAJump) {
    BuildTerrain({{{-2, 2.5f, -2}, {2, 3, 2}}});
    CharacterCapsule c(world, desc, {0, 0, 0});
    ASSERT_TRUE(c.Jump(8.0f)); // would rise 3.2 m
    // There are only 0.7 m above the head, and a free jump would have risen about 1.7 m by now.
    // The upward speed must end at the ceiling, or the character would hang there until gravity
    // had used it up.
    Walk(c, {}, 0.25f);
    EXPECT_LE(c.FeetPosition().y + desc.height, 2.5f);
    EXPECT_LE(c.VerticalSpeed(), 0.0f);
    Walk(c, {}, 1.0f);
    EXPECT_TRUE(c.IsGrounded());
}

TEST_F(CharacterScene, SlidesAlongAWall) {
    BuildTerrain({{{2, 0, -8}, {3, 1, 8}}});
    CharacterCapsule c(world, desc, {0, 0, -4});
    Walk(c, {3, 0, 3}, 1.0f);
    EXPECT_NEAR(c.FeetPosition().x, 2.0f - kRadius - kSkin, 0.01f);
    // Only the part of the motion into the wall is lost.
    EXPECT_GT(c.FeetPosition().z, -4.0f + 2.5f);
    EXPECT_TRUE(c.IsGrounded());
}

TEST_F(CharacterScene, RespectsItsCollisionMask) {
    BuildTerrain({});
    // The box has its face at x = 2 and covers z from -2 to 2, so it stands across both lanes.
    world.CreateCollider({Shape::Box({0.5f, 0.5f, 2}), Pose{{2.5f, 0.5f, 0}}, 12, false, 0});
    CharacterDesc blind = desc;
    // Clears the bit of layer 12 alone; the floor on layer 10 still carries this character.
    blind.collisionMask = ~LayerBit(12);
    CharacterCapsule ghost(world, blind, {0, 0, -1});
    CharacterCapsule solid(world, desc, {0, 0, 1});
    Walk(ghost, {3, 0, 0}, 1.5f);
    Walk(solid, {3, 0, 0}, 1.5f);
    EXPECT_GT(ghost.FeetPosition().x, 4.0f);
    EXPECT_NEAR(solid.FeetPosition().x, 2.0f - kRadius - kSkin, 0.01f);
}

TEST_F(CharacterScene, CrouchesUnderALowCeilingAndStandsWhenClear) {
    // Slab from 1.5 to 2 m high over x in [2, 6].
    BuildTerrain({{{2, 1.5f, -2}, {6, 2, 2}}});
    CharacterCapsule c(world, desc, {0, 0, 0});
    Walk(c, {3, 0, 0}, 1.0f);
    EXPECT_NEAR(c.FeetPosition().x, 2.0f - kRadius - kSkin, 0.01f);

    c.SetCrouching(true);
    EXPECT_TRUE(c.IsCrouching());
    EXPECT_EQ(c.Height(), desc.crouchHeight);
    // From 1.68 this reaches 3.78 at most, well under the slab, so the stand-up asked for next has
    // no room.
    Walk(c, {3, 0, 0}, 0.7f);
    EXPECT_GT(c.FeetPosition().x, 3.0f);
    c.SetCrouching(false);
    EXPECT_TRUE(c.IsCrouching()); // no room yet
    Walk(c, {3, 0, 0}, 0.5f);
    EXPECT_TRUE(c.IsCrouching());
    Walk(c, {3, 0, 0}, 1.0f); // out from under the slab
    // Nobody asked again: the wish to stand is kept, and an update carries it out once there is
    // room.
    EXPECT_FALSE(c.IsCrouching());
    EXPECT_EQ(c.Height(), desc.height);
    EXPECT_GT(c.FeetPosition().x, 6.0f);
}

TEST_F(CharacterScene, PushedOutWhenTheTerrainRisesUnderIt) {
    BuildTerrain({});
    CharacterCapsule c(world, desc, {0, 0, 0});
    // An edit lays a 0.15 m slab where the character stands.
    BuildTerrain({{{-2, 0, -2}, {2, 0.15f, 2}}});
    Walk(c, {}, 0.1f);
    EXPECT_NEAR(c.FeetPosition().y, 0.15f, kSkin + kSweepTolerance);
    // The way out is straight up; a push to the side would move a character that only stands
    // there.
    EXPECT_NEAR(c.FeetPosition().x, 0.0f, 1e-3f);
    EXPECT_TRUE(c.IsGrounded());
}

TEST_F(CharacterScene, BodyFollowsAndIsVisibleToQueries) {
    BuildTerrain({});
    // Set before the capsule is made, as its body takes layer and user data from the description.
    desc.layer = 3;
    desc.userData = 1234;
    CharacterCapsule c(world, desc, {0, 0, 0});
    Walk(c, {2, 0, 0}, 0.5f);
    world.Step(0.02f);
    EXPECT_NEAR(world.BodyPose(c.Body()).position.x, c.Center().x, 1e-4f);
    // The mask holds only the character's layer, so the ray can hit nothing but its body, and from
    // above it meets the top of the capsule.
    const auto hit = world.Raycast({c.Center().x, 5, 0}, {0, -1, 0}, kInfinity, LayerBit(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userData, 1234u);
    EXPECT_NEAR(hit->point.y, desc.height + c.FeetPosition().y, 1e-3f);

    // Teleport lands it somewhere new, grounded at once when on a surface.
    c.Teleport({5, 0, 5});
    EXPECT_TRUE(c.IsGrounded());
    // Equal without a step of the world in between, so queries right after a teleport find the
    // body at the new place.
    EXPECT_EQ(world.BodyPose(c.Body()).position, c.Center());
    c.Teleport({5, 4, 5});
    EXPECT_FALSE(c.IsGrounded());

    // Moving the character hands the body over; the old one releases nothing.
    const BodyId body = c.Body();
    CharacterCapsule moved = std::move(c);
    EXPECT_EQ(moved.Body(), body);
    EXPECT_TRUE(world.IsValid(body));
}

TEST_F(CharacterScene, RemovesItsBodyWhenDestroyed) {
    BuildTerrain({});
    BodyId body;
    {
        // The inner scope ends the capsule while the world lives on; the kept id must then be
        // known as stale.
        CharacterCapsule c(world, desc, {0, 0, 0});
        body = c.Body();
        EXPECT_TRUE(world.IsValid(body));
    }
    EXPECT_FALSE(world.IsValid(body));
}

} // namespace
