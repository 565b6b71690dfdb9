// Triangle-mesh colliders as terrain chunks use them: rebuilt after edits,
// emptied, moved, toggled, and always queryable at once.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include <btBulletCollisionCommon.h>

#include "platform/physics/MeshBvh.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/physics/PhysicsTestMesh.h"

using namespace pf;

namespace {

// Edits a mesh collider through ReplaceMesh, ClearMesh, SetColliderPose and RemoveCollider and
// queries it straight after, mostly with a ray from above and without a step in between. The
// fixture's chunk is a flat floor of 8 by 8 cells, and its id stays the same through edits until
// it is removed. The last test leaves PhysicsWorld aside and compares MeshBvh with the tree Bullet
// builds itself. This mask is bit 10, the layer the chunk is created on.
constexpr uint32_t kTerrainMask = 1024;

struct MeshScene : ::testing::Test {
    PhysicsWorld world;
    test::TestMesh flat = test::Floor(0, 0, 8);
    // Built from flat, which must be declared before it because members are initialised in order.
    // The user data 3 tells its hits from those of other colliders.
    ColliderId chunk = world.CreateMeshCollider(flat.vertices, flat.indices, {Pose{}, 10, 3});

    // Casts from y = 50 downwards and gives the highest surface on the terrain layer, or nothing
    // where there is none.
    std::optional<float> GroundHeightAt(float x, float z) {
        const auto hit = world.Raycast({x, 50, z}, {0, -1, 0}, kInfinity, kTerrainMask);
        return hit ? std::optional<float>(hit->point.y) : std::nullopt;
    }
    // The ASSERT ends only this helper, not the calling test; it keeps an empty height from being
    // read.
    void ExpectGround(float x, float z, float height) {
        const auto ground = GroundHeightAt(x, z);
        ASSERT_TRUE(ground);
        EXPECT_NEAR(*ground, height, 1e-4f);
    }
};

TEST_F(MeshScene, RebuildIsVisibleToTheNextQuery) {
    // 8 * 8 cells of two triangles are 128; the box adds 6 * 2 and makes it 140.
    EXPECT_EQ(world.MeshTriangleCount(chunk), 128);
    ExpectGround(4.5f, 4.5f, 0.0f);
    // Place a block on the chunk: the rebuilt mesh has the floor plus a box.
    test::TestMesh edited = test::Floor(0, 0, 8);
    edited.AddBox({4, 0, 4}, {5, 1, 5});
    ASSERT_TRUE(world.ReplaceMesh(chunk, edited.vertices, edited.indices));
    EXPECT_EQ(world.MeshTriangleCount(chunk), 140);
    ExpectGround(4.5f, 4.5f, 1.0f);
    ExpectGround(2.5f, 4.5f, 0.0f);
    // The block's side blocks a horizontal ray too.
    const auto side = world.Raycast({0, 0.5f, 4.5f}, {1, 0, 0}, 10, kTerrainMask);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 4.0f, 1e-4f);
    EXPECT_NEAR(side->normal.x, -1.0f, 1e-4f);
    // And the mesh can grow past its old bounds.
    edited.AddFloor(20, 20, 2, 3.0f);
    // The new floor lies at x and z from 20 to 22, outside the old 0 to 8, so this fails if the
    // collider's bounds are not refreshed along with the triangles.
    ASSERT_TRUE(world.ReplaceMesh(chunk, edited.vertices, edited.indices));
    ExpectGround(21, 21, 3.0f);
}

TEST_F(MeshScene, EmptyMeshCollidesWithNothingAndCanBeRefilled) {
    // Clearing takes the triangles and keeps the collider, so the same id can be filled again
    // below.
    ASSERT_TRUE(world.ClearMesh(chunk));
    EXPECT_TRUE(world.IsValid(chunk));
    EXPECT_EQ(world.MeshTriangleCount(chunk), 0);
    EXPECT_FALSE(GroundHeightAt(4, 4));
    EXPECT_FALSE(world.SphereCast({4, 5, 4}, 0.5f, {0, -1, 0}, 10, kTerrainMask));
    EXPECT_TRUE(world.OverlapSphere({4, 0, 4}, 1.0f).empty());
    // A body resting on the chunk falls once it is gone; stepping an empty
    // collider must not upset Bullet either.
    BodyDesc box;
    box.pose.position = {4, 2, 4};
    const BodyId body = world.CreateBody(box);
    // One second of free fall is about 5 m, so from y = 2 the box ends well below where the floor
    // was.
    for (int i = 0; i < 50; ++i) world.FixedStep();
    EXPECT_LT(world.BodyPose(body).position.y, 0.0f);
    ASSERT_TRUE(world.ReplaceMesh(chunk, flat.vertices, flat.indices));
    ExpectGround(4, 4, 0.0f);
    // Created empty from the start works the same way.
    const ColliderId empty = world.CreateMeshCollider({}, {}, {Pose{{0, 5, 0}}, 10, 4});
    EXPECT_TRUE(world.IsValid(empty));
    world.FixedStep();
    // The ray starts above the empty collider at y = 5, whose user data is 4, and must pass it and
    // report the chunk.
    EXPECT_EQ(world.Raycast({1, 50, 1}, {0, -1, 0}, kInfinity)->userData, 3u);
}

TEST_F(MeshScene, InvalidMeshDataIsRejectedAndKeepsTheOldMesh) {
    const std::vector<glm::vec3> vertices = {{0, 2, 0}, {0, 2, 8}, {8, 2, 8}};
    // With three vertices the valid indices are 0 to 2, so 3 is the first one past the end.
    const std::vector<int32_t> outOfRange = {0, 1, 3};
    const std::vector<int32_t> negative = {0, -1, 2};
    // The count of indices must be a multiple of three.
    const std::vector<int32_t> notTriangles = {0, 1};
    const std::vector<glm::vec3> nanVertex = {{0, 2, 0}, {0, NAN, 8}, {8, 2, 8}};
    const std::vector<int32_t> triangle = {0, 1, 2};
    EXPECT_FALSE(world.ReplaceMesh(chunk, vertices, outOfRange));
    EXPECT_FALSE(world.ReplaceMesh(chunk, vertices, negative));
    EXPECT_FALSE(world.ReplaceMesh(chunk, vertices, notTriangles));
    EXPECT_FALSE(world.ReplaceMesh(chunk, nanVertex, triangle));
    // Creation reports bad data through a null id, where ReplaceMesh returns false.
    EXPECT_TRUE(world.CreateMeshCollider(vertices, outOfRange, {}).IsNull());
    ExpectGround(4, 4, 0.0f);
    // Not a mesh collider.
    const ColliderId box = world.CreateCollider({});
    // The data is valid here; it is the kind of collider that refuses it.
    EXPECT_FALSE(world.ReplaceMesh(box, vertices, triangle));
}

TEST_F(MeshScene, PoseAndRemoveApplyImmediately) {
    // The floor now covers x from -4 to 4 at y = 2, and the ray finds it there without a step.
    ASSERT_TRUE(world.SetColliderPose(chunk, Pose{{-4, 2, 0}}));
    ExpectGround(1, 1, 2.0f);
    EXPECT_NEAR(world.ColliderPose(chunk).position.x, -4.0f, 1e-6f);
    // A quarter turn about z stands the floor up as a wall in the plane x = 0.
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // The turn takes the floor's x axis to y and its upward normal to -x, so the wall spans y from
    // 0 to 8 and faces a ray coming from x = -5.
    ASSERT_TRUE(world.SetColliderPose(chunk, Pose{{0, 0, 0}, quarter}));
    const auto wall = world.Raycast({-5, 4, 4}, {1, 0, 0}, 10, kTerrainMask);
    ASSERT_TRUE(wall);
    EXPECT_NEAR(wall->point.x, 0.0f, 1e-4f);
    EXPECT_NEAR(wall->normal.x, -1.0f, 1e-4f);
    ASSERT_TRUE(world.SetColliderPose(chunk, Pose{}));

    ExpectGround(4, 4, 0.0f);

    ASSERT_TRUE(world.RemoveCollider(chunk));
    EXPECT_FALSE(GroundHeightAt(4, 4));
    // The id of a removed collider is refused, even with valid data.
    EXPECT_FALSE(world.ReplaceMesh(chunk, flat.vertices, flat.indices));
    EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST_F(MeshScene, BodiesRestingOnARemovedBlockFall) {
    test::TestMesh withBlock = test::Floor(0, 0, 8);
    // The block's top is at y = 1, so crates of half size 0.4 rest with their centres at 1.4, and
    // at 0.4 once it is gone.
    withBlock.AddBox({2, 0, 3}, {6, 1, 5});
    ASSERT_TRUE(world.ReplaceMesh(chunk, withBlock.vertices, withBlock.indices));
    BodyDesc crate;
    crate.shape = Shape::Box(glm::vec3(0.4f));
    crate.pose.position = {3, 1.4f, 4};
    const BodyId awake = world.CreateBody(crate);
    // A prop that may sleep, and has long fallen asleep when the edit comes.
    crate.allowSleep = true;
    crate.pose.position = {5, 1.4f, 4};
    const BodyId sleeper = world.CreateBody(crate);
    // Four seconds, long enough for the crates to settle and the second to fall asleep.
    for (int i = 0; i < 200; ++i) world.FixedStep();
    ASSERT_NEAR(world.BodyPose(awake).position.y, 1.4f, 0.05f);
    ASSERT_NEAR(world.BodyPose(sleeper).position.y, 1.4f, 0.05f);
    // Mining the block must neither leave them on cached contacts nor asleep.
    ASSERT_TRUE(world.ReplaceMesh(chunk, flat.vertices, flat.indices));
    for (int i = 0; i < 50; ++i) world.FixedStep();
    EXPECT_NEAR(world.BodyPose(awake).position.y, 0.4f, 0.05f);
    EXPECT_NEAR(world.BodyPose(sleeper).position.y, 0.4f, 0.05f);
}

// Our tree builder against Bullet's own on the same rough terrain: rays must
// find identical hits, and box queries must return every triangle whose
// bounds overlap (extra candidates are harmless, missing ones are holes).
TEST(MeshBvh, AgreesWithBulletsOwnTree) {
    // A fixed seed repeats the same terrain and rays, so a failing ray or box number can be looked
    // at again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> height(0.0f, 3.0f);
    test::TestMesh mesh;
    for (int z = 0; z < 24; ++z)
        for (int x = 0; x < 24; ++x) {
            // Rounding down gives plateaus at 0, 1 and 2, with many triangles in the same plane
            // and box faces that coincide.
            const float h = std::floor(height(rng));
            mesh.AddQuad({float(x), h, float(z)}, {float(x), h, z + 1.0f}, {x + 1.0f, h, z + 1.0f},
                         {x + 1.0f, h, float(z)});
            // The riser on the cell's low z side. Where h is 0 it has no area, yet its triangles
            // still count and need their place in the tree.
            mesh.AddQuad({float(x), 0, float(z)}, {float(x), h, float(z)}, {x + 1.0f, h, float(z)},
                         {x + 1.0f, 0, float(z)});
        }
    const int triangles = int(mesh.indices.size() / 3);

    btIndexedMesh part;
    part.m_numTriangles = triangles;
    // Bullet keeps these pointers and does not copy the data, so the mesh must not grow or go away
    // while the shapes are in use.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int32_t);
    part.m_numVertices = int(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    btTriangleIndexVertexArray array;
    array.addIndexedMesh(part, PHY_INTEGER);
    btBvhTriangleMeshShape reference(&array, true, true);
    // The last argument leaves the tree out, so this shape cannot be queried until setOptimizedBvh
    // below gives it one. It does not own that tree.
    btBvhTriangleMeshShape ours(&array, true, false);
    MeshBvh bvh;
    bvh.Rebuild(mesh.vertices.data(), mesh.indices.data(), triangles, {0, 0, 0}, {24, 3, 24});
    ours.setOptimizedBvh(&bvh);
    // A binary tree with one triangle in each leaf: n leaves need n - 1 inner nodes, so 3
    // triangles make 5 nodes.
    EXPECT_EQ(bvh.NodeCount(), 2 * triangles - 1);

    // The tree hands over candidates only, and this callback finds the real hit. The fraction runs
    // along from to to: a ray from y = 6 to -1 that meets a top at y = 2 has 4 / 7, about 0.57,
    // and 1 stands for no hit.
    struct RayFraction : btTriangleCallback {
        btVector3 from, to;
        float best = 1.0f;
        void processTriangle(btVector3* t, int, int) override {
            // Plain segment/triangle test; only the closest fraction matters.
            const btVector3 e1 = t[1] - t[0], e2 = t[2] - t[0], d = to - from;
            const btVector3 p = d.cross(e2);
            const float det = e1.dot(p);
            // The ray runs parallel to the triangle, or the triangle has no area; dividing by det
            // would be meaningless.
            if (std::abs(det) < 1e-9f) return;
            const btVector3 s = from - t[0];
            const float u = s.dot(p) / det;
            const btVector3 q = s.cross(e1);
            const float v = d.dot(q) / det, f = e2.dot(q) / det;
            if (u >= 0 && v >= 0 && u + v <= 1 && f >= 0 && f < best) best = f;
        }
    };
    // Reaches 2 m past the terrain on each side, so some rays and boxes lie partly or wholly
    // outside the tree's bounds.
    std::uniform_real_distribution<float> across(-2.0f, 26.0f);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        RayFraction a, b;
        a.from = b.from = btVector3(across(rng), 6, across(rng));
        a.to = b.to = btVector3(across(rng), -1, across(rng));
        reference.performRaycast(&a, a.from, a.to);
        ours.performRaycast(&b, b.from, b.to);
        // Both sides do the same arithmetic on the same vertices, so the comparison needs no
        // tolerance.
        ASSERT_EQ(a.best, b.best) << "ray " << i;
        hits += a.best < 1.0f;
    }
    // Without enough real hits, two trees that both found nothing would agree as well.
    EXPECT_GT(hits, 2000);

    struct Collect : btTriangleCallback {
        std::set<int> found;
        void processTriangle(btVector3*, int, int index) override { found.insert(index); }
    };
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 c(across(rng), height(rng), across(rng));
        const btVector3 lo(c.x - 0.7f, c.y - 0.7f, c.z - 0.7f), hi(c.x + 0.7f, c.y + 0.7f, c.z + 0.7f);
        Collect got;
        ours.processAllTriangles(&got, lo, hi);
        // Goes through all triangles without a tree, so the expected set depends on neither
        // builder.
        for (int t = 0; t < triangles; ++t) {
            // Starts inside out, so the first vertex sets both corners.
            btVector3 tmin(1e9f, 1e9f, 1e9f), tmax(-1e9f, -1e9f, -1e9f);
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 v = mesh.vertices[mesh.indices[3 * t + k]];
                tmin.setMin(btVector3(v.x, v.y, v.z));
                tmax.setMax(btVector3(v.x, v.y, v.z));
            }
            // Touching counts as overlap: a triangle that begins exactly at hi.x must be returned
            // too.
            const bool overlaps = tmin.x() <= hi.x() && tmax.x() >= lo.x() && tmin.y() <= hi.y() &&
                                  tmax.y() >= lo.y() && tmin.z() <= hi.z() && tmax.z() >= lo.z();
            if (overlaps) {
                ASSERT_TRUE(got.found.count(t)) << "box " << i << " misses triangle " << t;
            }
        }
    }
}

} // namespace
