// Scene queries against colliders that were just created: none of these tests
// steps the world, so every query also checks that creation alone makes an
// object visible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsTestMesh.h"

using namespace pf;

namespace {

// Exercises rays, sphere casts, general shape casts and overlap queries against known geometry and
// compares the answers with hand-computed ones. The fixture builds one small scene, and gtest
// constructs it afresh for each test, so colliders added or removed in one test don't reach the
// next. Hits are identified by the user data given at creation, which is why floor and walls carry
// distinct values. The randomised test at the end of the cast section builds its own world and a
// plain Bullet world from one mesh, runs the same sweep in both, and then probes the contact with
// slightly grown or shrunk copies of the shape.
constexpr uint32_t kTerrainLayer = 10;
// Must stay equal to the bit of kTerrainLayer: 1 << 10 is 1024.
constexpr uint32_t kTerrainMask = 1024;
// The top byte 0x92 sets bits 25, 28 and 31, so bit 24 (the walls) is clear, while bit 10 (the
// terrain) is set. A query with this mask passes through walls and stops at the floor.
constexpr uint32_t kMeleeMask = 0x92FFFFEB;
constexpr uint32_t kWallLayer = 24; // not in the melee mask
constexpr uint64_t kFloorData = 77, kNearWallData = 1, kFarWallData = 2;

void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 16x16 terrain floor at y = 0 (layer 10) and two unit wall boxes standing
// on it, faces towards the origin at x = 2.5 and x = 5.5.
struct QueryScene : ::testing::Test {
    // Members are initialised in declaration order, so the world and the floor mesh have to stand
    // above the collider handles whose initialisers use them.
    PhysicsWorld world;
    test::TestMesh floorMesh = test::Floor(-8, -8, 16);
    ColliderId floor =
        world.CreateMeshCollider(floorMesh.vertices, floorMesh.indices, {Pose{}, kTerrainLayer, kFloorData});
    // The box argument is a half extent: centre x = 3 minus 0.5 puts the near face at 2.5, and
    // centre y = 0.5 puts the underside on the floor.
    ColliderId nearWall =
        world.CreateCollider({Shape::Box(glm::vec3(0.5f)), Pose{{3, 0.5f, 0}}, kWallLayer, false, kNearWallData});
    ColliderId farWall =
        world.CreateCollider({Shape::Box(glm::vec3(0.5f)), Pose{{6, 0.5f, 0}}, kWallLayer, false, kFarWallData});
};

// When hits is false the expected point, normal and distance are never read, so those rows leave
// them empty.
struct RayCase {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    bool hits;
    glm::vec3 point, normal;
    float distance;
};

TEST_F(QueryScene, RaycastOnMeshFloorGivesPointNormalAndDistance) {
    // The slanted ray drops 5 units while moving 5 sideways, from x = 4 to x = -1. Its direction
    // (-1, -1, 0) isn't unit length, so expecting 5 * sqrt(2), about 7.07, rather than 5 checks
    // that distance is measured in world units and not in multiples of the direction.
    const float diagonal = 5.0f * std::sqrt(2.0f);
    const RayCase cases[] = {
        {"straight down", {0.3f, 5, -1.7f}, {0, -1, 0}, 10, true, {0.3f, 0, -1.7f}, {0, 1, 0}, 5},
        {"slanted, long", {4, 5, -4}, {-1, -1, 0}, kInfinity, true, {-1, 0, -4}, {0, 1, 0}, diagonal},
        {"from below sees the face turned to it", {-2, -3, 2}, {0, 1, 0}, 10, true, {-2, 0, 2}, {0, -1, 0}, 3},
        {"just too short", {0, 5, -3}, {0, -1, 0}, 4.9f, false, {}, {}, 0},
        {"pointing away", {0, 5, -3}, {0, 1, 0}, kInfinity, false, {}, {}, 0},
        {"beside the floor", {20, 5, 0}, {0, -1, 0}, kInfinity, false, {}, {}, 0},
        {"zero direction", {0, 5, 0}, {0, 0, 0}, 10, false, {}, {}, 0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = world.Raycast(c.origin, c.direction, c.maxDistance, kTerrainMask);
        // Stops the whole test on a mismatch, so the lines below never read an expected hit that
        // isn't there.
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!hit) continue;
        ExpectVec(hit->point, c.point);
        ExpectVec(hit->normal, c.normal);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_EQ(hit->collider, floor);
        // A static collider is reported through the collider handle, and the body handle stays
        // null.
        EXPECT_TRUE(hit->body.IsNull());
        EXPECT_EQ(hit->userData, kFloorData);
    }
}

TEST_F(QueryScene, RaycastFarAwayStaysPrecise) {
    // An infinite ray is cut to the world's bounds, so the distance does not
    // drown in float error.
    const auto hit = world.Raycast({1.25f, 3000, 1.5f}, {0, -1, 0}, kInfinity, kTerrainMask);
    ASSERT_TRUE(hit);
    // Neighbouring floats near 3000 are about 0.00024 apart, so this tolerance allows only about
    // four steps of rounding.
    EXPECT_NEAR(hit->distance, 3000.0f, 1e-3f);
    ExpectVec(hit->point, {1.25f, 0, 1.5f});
}

TEST_F(QueryScene, LayerMaskSelectsWhatARayHits) {
    // Down through the near wall onto the floor.
    struct Case {
        uint32_t mask;
        // No value means that the ray must hit nothing.
        std::optional<uint64_t> hit;
    } cases[] = {
        {kTerrainMask, kFloorData},
        {kAllLayers, kNearWallData},
        {kMeleeMask, kFloorData},
        {~kTerrainMask, kNearWallData},
        {LayerBit(kWallLayer), kNearWallData},
        {LayerBit(3), std::nullopt},
        {0u, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // The wall's top is at y = 1, 4 units below the start, and the floor is 5 below. Whenever
        // a mask admits both, the wall has to win.
        const auto hit = world.Raycast({3, 5, 0}, {0, -1, 0}, 10, c.mask);
        ASSERT_EQ(hit.has_value(), c.hit.has_value());
        if (hit) {
            EXPECT_EQ(hit->userData, *c.hit);
        }
    }
}

TEST_F(QueryScene, TriggersAreSkippedUnlessAskedFor) {
    // Spans y = 1 to 3 above the floor and sits on the terrain layer, so the layer mask lets it
    // through and only the trigger flag can hide it.
    ColliderDesc desc{Shape::Box(glm::vec3(1.0f)), Pose{{0, 2, 0}}, kTerrainLayer, true, 99};
    world.CreateCollider(desc);
    QueryFilter withTriggers(kTerrainMask);
    withTriggers.hitTriggers = true;
    EXPECT_EQ(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, kTerrainMask)->userData, kFloorData);
    EXPECT_EQ(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, withTriggers)->userData, 99u);
    // The sphere covers y = 1.7 to 2.3, wholly inside the trigger and clear of the floor, so an
    // empty result means that the trigger was skipped.
    EXPECT_TRUE(world.OverlapSphere({0, 2, 0}, 0.3f, kTerrainMask).empty());
    EXPECT_EQ(world.OverlapSphere({0, 2, 0}, 0.3f, withTriggers), std::vector<uint64_t>{99});
}

TEST_F(QueryScene, IgnoredBodyIsSeenThrough) {
    BodyDesc desc;
    desc.shape = Shape::Sphere(0.5f);
    desc.pose.position = {-3, 2, -3};
    desc.userData = 5;
    const BodyId ball = world.CreateBody(desc);
    const auto hit = world.Raycast({-3, 5, -3}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, ball);
    EXPECT_EQ(hit->userData, 5u);
    // The ball's top is at 2 + 0.5 = 2.5, and the ray starts at y = 5.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    QueryFilter filter;
    filter.ignoreBody = ball;
    // With the ball ignored, the same ray has to carry on to the floor rather than report a miss.
    EXPECT_EQ(world.Raycast({-3, 5, -3}, {0, -1, 0}, 10, filter)->userData, kFloorData);
}

// With no expected hit, distance and normal go unread.
struct SweepCase {
    const char* name;
    glm::vec3 origin, direction;
    StartOverlap startOverlap;
    std::optional<uint64_t> hit;
    float distance;
    glm::vec3 normal;
};

// Distances are travel of the sphere's centre: from x = 0 to the wall face at 2.5, less the radius
// 0.5, gives 2.0. Starting at x = 2.4 the sphere already reaches 2.9, so the hit has distance 0
// and a normal pointing out of the wall, whichever way it moves. ReportOpposing drops that hit
// when the motion follows the normal, which lets a shape back out.
TEST_F(QueryScene, SphereCastReportsNearestBlockingHit) {
    using enum StartOverlap;
    const SweepCase cases[] = {
        {"nearest of two walls", {0, 0.6f, 0}, {1, 0, 0}, Report, kNearWallData, 2.0f, {-1, 0, 0}},
        // Resting exactly on the floor must not stop a sideways sweep.
        {"touching the floor", {0, 0.5f, 0}, {1, 0, 0}, Report, kNearWallData, 2.0f, {-1, 0, 0}},
        {"down onto the mesh floor", {-3, 3, -3}, {0, -1, 0}, Report, kFloorData, 2.5f, {0, 1, 0}},
        {"starting inside a wall", {2.4f, 0.6f, 0}, {1, 0, 0}, Report, kNearWallData, 0.0f, {-1, 0, 0}},
        {"inside, moving out, reported", {2.4f, 0.6f, 0}, {-1, 0, 0}, Report, kNearWallData, 0.0f, {-1, 0, 0}},
        {"inside, moving out, opposing only", {2.4f, 0.6f, 0}, {-1, 0, 0}, ReportOpposing, std::nullopt, 0, {}},
        {"past the end", {0, 0.6f, 0}, {-1, 0, 0}, Report, std::nullopt, 0, {}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = world.SphereCast(c.origin, 0.5f, c.direction, 5.0f, kAllLayers, c.startOverlap);
        ASSERT_EQ(hit.has_value(), c.hit.has_value());
        if (!hit) continue;
        EXPECT_EQ(hit->userData, *c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f);
        ExpectVec(hit->normal, c.normal, 2e-2f);
    }
}

TEST_F(QueryScene, SphereCastHitPointLiesOnTheSurface) {
    const auto hit = world.SphereCast({0, 0.5f, 0}, 0.25f, {1, 0, 0}, kInfinity, LayerBit(kWallLayer));
    ASSERT_TRUE(hit);
    // The hit point is on the wall face, whereas the sphere's centre has stopped a radius earlier,
    // at x = 2.25.
    EXPECT_NEAR(hit->point.x, 2.5f, 2e-3f);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-2f);
    EXPECT_NEAR(hit->distance, 2.25f, 2e-3f);
}

// Plain Bullet with the same mesh: what its own convex cast reports.
struct BulletReference {
    // Declaration order matters: the dispatcher is built from the configuration's address, and the
    // world from pointers to all three members above it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btTriangleIndexVertexArray array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject object;

    // Bullet reads the vertices and indices in place through these pointers, so the mesh must
    // outlive this object and its vectors must not grow or move meanwhile.
    BulletReference(test::TestMesh& mesh, const Pose& pose) {
        btIndexedMesh part;
        part.m_numTriangles = int(mesh.indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int32_t);
        part.m_numVertices = int(mesh.vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
        part.m_vertexStride = sizeof(glm::vec3);
        array.addIndexedMesh(part, PHY_INTEGER);
        // Building the shape also builds its bounding volume tree from the array, so the mesh part
        // has to be added first.
        shape = std::make_unique<btBvhTriangleMeshShape>(&array, true);
        object.setCollisionShape(shape.get());
        object.setWorldTransform(
            btTransform(btQuaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w),
                        btVector3(pose.position.x, pose.position.y, pose.position.z)));
        // Adding the object computes its broadphase bounds from the current transform, so shape
        // and pose are set beforehand.
        world.addCollisionObject(&object);
    }
    std::optional<float> Sweep(const Shape& s, const Pose& start, glm::vec3 unitDir, float distance) {
        // Bullet wants the distance between the cap centres, while height here includes both caps:
        // radius 0.4 and height 1.4 give 0.6.
        btCapsuleShape capsule(s.radius, s.height - 2 * s.radius);
        const btQuaternion q(start.rotation.x, start.rotation.y, start.rotation.z, start.rotation.w);
        const btVector3 o(start.position.x, start.position.y, start.position.z);
        const btVector3 d(unitDir.x * distance, unitDir.y * distance, unitDir.z * distance);
        btCollisionWorld::ClosestConvexResultCallback result(o, o + d);
        // Both ends have the same rotation, so the sweep is pure translation.
        world.convexSweepTest(&capsule, btTransform(q, o), btTransform(q, o + d), result);
        // Bullet reports a fraction of the path: 0.25 of a 10 unit sweep is 2.5. This is a true
        // distance only if unitDir has unit length.
        return result.hasHit() ? std::optional<float>(result.m_closestHitFraction * distance) : std::nullopt;
    }
};

// Spheres and capsules against meshes use our closed-form sweep. It must
// find the contact Bullet's own convex cast finds, and at that contact the
// shape must just touch the terrain (checked with Bullet's contact test).
TEST(RoundShapeCast, AgreesWithBulletsConvexCastOnRoughTerrain) {
    // The fixed seed makes a failing cast number repeatable with the same standard library; the
    // distribution's exact output may differ between libraries.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    test::TestMesh mesh = test::Floor(-8, -8, 16);
    for (int i = 0; i < 40; ++i) {
        // Whole-number corners from -7 to 6 keep the unit-wide blocks within the floor, which
        // spans -8 to 8. Blocks are 1 or 2 high and may overlap.
        const glm::vec3 lo(std::floor(unit(rng) * 14 - 7), 0, std::floor(unit(rng) * 14 - 7));
        mesh.AddBox(lo, lo + glm::vec3(1, 1 + std::floor(unit(rng) * 2), 1));
    }
    // Shifted and turned so that the mesh's own axes don't line up with the world's; both worlds
    // must get this same pose.
    const Pose meshPose{{0.5f, 0, 0}, glm::angleAxis(0.3f, glm::vec3(0, 1, 0))};
    PhysicsWorld world;
    world.CreateMeshCollider(mesh.vertices, mesh.indices, {meshPose});
    BulletReference bullet(mesh, meshPose);
    int hits = 0;
    for (int i = 0; i < 800; ++i) {
        SCOPED_TRACE(i);
        const float r = 0.2f + 0.4f * unit(rng);
        // Every other cast a capsule, upright or tumbled.
        const bool capsule = i % 2 == 1;
        const Shape shape = capsule ? Shape::Capsule(r, 2 * r + 1.5f * unit(rng)) : Shape::Sphere(r);
        // Only every fourth cast is tumbled. The axis has a y part of 1 before normalising, so its
        // length can't be zero.
        const glm::quat rotation =
            i % 4 == 3 ? glm::angleAxis(unit(rng) * 3, glm::normalize(glm::vec3(unit(rng), 1, unit(rng) - 0.5f)))
                       : glm::quat(1, 0, 0, 0);
        // The longest capsule reaches 1.35 from its centre, so from y = 4.5 or more it stays above
        // the tallest block at 2, and no cast starts in contact.
        const Pose start{{unit(rng) * 12 - 6, 4.5f + unit(rng) * 2, unit(rng) * 12 - 6}, rotation};
        const glm::vec3 along = glm::normalize(glm::vec3(unit(rng) * 2 - 1, -unit(rng), unit(rng) * 2 - 1));
        const auto ours = world.ShapeCast(shape, start, along, 10.0f, kAllLayers, StartOverlap::Ignore);
        const auto theirs = bullet.Sweep(shape, start, along, 10.0f);
        // Tests for contact with the shape moved along the cast and thickened or thinned by grow.
        // Height changes by twice as much so that the segment between the cap centres keeps its
        // length.
        auto at = [&](float distance, float grow) {
            Shape s = shape;
            s.radius += grow;
            s.height += 2 * grow;
            return world.ShapeContacts(s, Pose{start.position + along * distance, rotation});
        };
        if (theirs && !ours) {
            // Bullet's cast stops within about a millimetre of a surface, so
            // it also reports near misses; the shape must not really touch.
            EXPECT_TRUE(at(*theirs, -2e-3f).empty());
            continue;
        }
        // A hit from Bullet alone was dealt with above, so what fails here is a hit that only our
        // cast found.
        ASSERT_EQ(ours.has_value(), theirs.has_value());
        if (!ours) continue;
        ++hits;
        // Bullet's conservative advancement stops a little short, never past.
        EXPECT_GE(ours->distance, *theirs - 1e-3f);
        // Mostly within a centimetre. On a grazing approach, where the gap stays
        // under its millimetre of tolerance for a while, it stops further short;
        // then the way from its stop to our contact must be clear, or our cast went
        // through something.
        if (ours->distance > *theirs + 1e-2f) {
            // Ends 2 mm before our contact, where touching is expected. With stops at 3.00 and
            // 3.05, the eleven probes run from 3.00 to 3.048.
            const float clearTo = ours->distance - 2e-3f;
            for (int k = 0; k <= 10; ++k) {
                EXPECT_TRUE(at(*theirs + (clearTo - *theirs) * float(k) / 10.0f, -5e-4f).empty()) << "at step " << k;
            }
        }
        // Together with the next check this brackets the contact: 2 mm thinner must be clear and 2
        // mm thicker must touch.
        EXPECT_TRUE(at(ours->distance, -2e-3f).empty());
        EXPECT_FALSE(at(ours->distance, 2e-3f).empty());
        EXPECT_LT(glm::dot(ours->normal, along), 0.0f);
    }
    // Misses skip the contact checks, so without a minimum count the test could pass having
    // compared almost nothing.
    EXPECT_GT(hits, 350);
}

// Results are sorted before comparing, so the test doesn't depend on the order in which objects
// are found.
TEST_F(QueryScene, OverlapSphereListsEachObjectOnce) {
    auto sorted = [](std::vector<uint64_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // The sphere's lowest point is y = 0.5, clear of the floor, while it reaches x = 2.9, past the
    // wall face at 2.5.
    EXPECT_EQ(sorted(world.OverlapSphere({2.4f, 1, 0}, 0.5f)), (std::vector<uint64_t>{kNearWallData}));
    // Touches many floor triangles and the wall.
    EXPECT_EQ(sorted(world.OverlapSphere({2.0f, 0.2f, 0}, 0.7f)),
              (std::vector<uint64_t>{kNearWallData, kFloorData}));
    EXPECT_EQ(world.OverlapSphere({2.0f, 0.2f, 0}, 0.7f, kTerrainMask), (std::vector<uint64_t>{kFloorData}));
    EXPECT_TRUE(world.OverlapSphere({0, 3, 0}, 0.5f).empty());
}

TEST_F(QueryScene, RemovedColliderHandleGoesStale) {
    // Each later use of the removed handle must fail quietly: false from the calls that change
    // something, and 0 as user data.
    ASSERT_TRUE(world.RemoveCollider(nearWall));
    EXPECT_FALSE(world.IsValid(nearWall));
    EXPECT_FALSE(world.RemoveCollider(nearWall));
    EXPECT_FALSE(world.SetColliderPose(nearWall, Pose{}));
    EXPECT_EQ(world.ColliderUserData(nearWall), 0u);
    // The freed slot is reused under a new generation.
    const ColliderId reused =
        world.CreateCollider({Shape::Sphere(0.5f), Pose{{3, 0.5f, 0}}, kWallLayer, false, 42});
    // The index alone can't tell the two colliders apart, so a stale handle is caught only by the
    // rest of the handle.
    EXPECT_EQ(reused.index, nearWall.index);
    EXPECT_NE(reused, nearWall);
    EXPECT_FALSE(world.IsValid(nearWall));
    // The new sphere's surface is at x = 2.5, ahead of the far wall at 5.5, so the hit must come
    // from the reused slot.
    const auto hit = world.Raycast({0, 0.5f, 0}, {1, 0, 0}, 10, LayerBit(kWallLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, reused);
    EXPECT_EQ(hit->userData, 42u);
    EXPECT_FALSE(world.IsValid(ColliderId{}));
}

} // namespace
