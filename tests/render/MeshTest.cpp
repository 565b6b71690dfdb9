/*
 * Checks the part of a mesh that lives in ordinary memory: normals, bounds, index width, storage
 * reuse, copying and moving. No window is created, so these tests run without OpenGL, and the last
 * one checks that upload and drawing refuse in that state. Setters replace whole lists, and
 * normals are computed only on request from the current vertices and triangles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Mesh.h"
#include "tests/render/TestMeshes.h"

using namespace pf;

using test::kFaceNormals;
using test::MakeCube;

TEST(MeshTest, CubeFacesGetTheirOutwardFaceNormal) {
    Mesh cube = MakeCube();
    // Emptying the list first ensures that the normals checked below come from the recalculation.
    cube.SetNormals({});
    cube.RecalculateNormals();
    ASSERT_EQ(cube.normals().size(), 24u);
    for (size_t face = 0; face < 6; ++face) {
        for (size_t corner = 0; corner < 4; ++corner) {
            // Each face owns four consecutive vertices in the order of kFaceNormals, so face 2,
            // corner 1 is vertex 9.
            const glm::vec3 n = cube.normals()[face * 4 + corner];
            EXPECT_NEAR(glm::distance(n, kFaceNormals[face]), 0.0f, 1e-6f) << "face " << face;
            // The face really is wound outwards: the normal leaves the centre.
            EXPECT_GT(glm::dot(n, cube.vertices()[face * 4 + corner]), 0.0f);
        }
    }
}

TEST(MeshTest, SharedVertexNormalIsWeightedByTriangleArea) {
    // A big triangle facing +z and a small one facing +x share vertex 0.
    Mesh mesh;
    const std::vector<glm::vec3> v = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, -1}, {0, 1, 0}};
    mesh.SetVertices(v);
    // The cross products of the edges are (0, 0, 9) and (1, 0, 0), twice each triangle's area in
    // length. Their sum (1, 0, 9) gives the 9 to 1 ratio; averaging unit normals would give 1 to
    // 1.
    mesh.SetTriangles(std::vector<int32_t>{0, 1, 2, 0, 3, 4});
    mesh.RecalculateNormals();
    const glm::vec3 n = mesh.normals()[0];
    // Areas 4.5 and 0.5: the shared normal leans 9 to 1 towards +z.
    EXPECT_NEAR(n.z / n.x, 9.0f, 1e-4f);
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
}

TEST(MeshTest, NormalsSurviveBadIndicesAndUnusedVertices) {
    Mesh mesh;
    mesh.SetVertices(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
    // Only the first triangle is valid: 99 is past the end and -1 is negative. The other two must
    // be left out entirely, or vertex 0 would not keep an exact +z normal.
    mesh.SetTriangles(std::vector<int32_t>{0, 1, 2, 0, 1, 99, 2, -1, 0});
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 4u);
    EXPECT_EQ(mesh.normals()[0], glm::vec3(0, 0, 1));
    // No triangle adds to this vertex, and normalising a zero sum would give NaN, so it gets
    // straight up instead.
    EXPECT_EQ(mesh.normals()[3], glm::vec3(0, 1, 0));  // used by no triangle
}

TEST(MeshTest, BoundsFollowTheVertices) {
    Mesh cube = MakeCube(glm::vec3(10, -2, 3));
    EXPECT_EQ(cube.bounds().min, glm::vec3(9.5f, -2.5f, 2.5f));
    EXPECT_EQ(cube.bounds().max, glm::vec3(10.5f, -1.5f, 3.5f));
    EXPECT_EQ(cube.bounds().center(), glm::vec3(10, -2, 3));

    // New vertices replace the bounds instead of widening them; a single point gives min equal to
    // max.
    cube.SetVertices(std::vector<glm::vec3>{{-1, 4, 2}});
    EXPECT_EQ(cube.bounds().min, glm::vec3(-1, 4, 2));
    EXPECT_EQ(cube.bounds().max, glm::vec3(-1, 4, 2));
    cube.Clear();
    EXPECT_EQ(cube.bounds().size(), glm::vec3(0.0f));
}

TEST(MeshTest, IndexWidthSwitchesAbove65535Vertices) {
    struct Case {
        size_t vertices;
        // The switch depends on the vertex count, not on the indices in use. At 65536 vertices the
        // highest index, 65535, would still fit 16 bits, but the mesh already goes wide.
        bool sixteenBit;
    } cases[] = {{0, true}, {4, true}, {65535, true}, {65536, false}, {100000, false}};
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.SetVertices(std::vector<glm::vec3>(c.vertices));
        EXPECT_EQ(mesh.uses16BitIndices(), c.sixteenBit) << c.vertices << " vertices";
    }
}

TEST(MeshTest, RebuildsReuseStorageAndMarkDirty) {
    Mesh mesh = MakeCube();
    const glm::vec3* storage = mesh.vertices().data();
    const int32_t* indices = mesh.triangles().data();
    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_TRUE(mesh.dirty());
    // 20 vertices and 30 indices fit in the room left by the cube's 24 and 36, so neither list may
    // reallocate. This needs Clear to keep its capacity and the setters to copy into it.
    mesh.SetVertices(std::vector<glm::vec3>(20, glm::vec3(1.0f)));
    mesh.SetTriangles(std::vector<int32_t>(30, 0));
    EXPECT_EQ(mesh.vertices().data(), storage);
    EXPECT_EQ(mesh.triangles().data(), indices);
    EXPECT_EQ(mesh.vertexCount(), 20);
}

// The shade and submesh lists travel with the mesh like the other lists.
TEST(MeshTest, CopyFromDuplicatesAndMoveEmptiesTheSource) {
    Mesh a = MakeCube();
    a.RecalculateNormals();
    a.SetUV(std::vector<glm::vec2>(24, glm::vec2(0.5f)));
    a.SetShade(std::vector<uint8_t>(24, uint8_t(200)));
    // One entry per triangle, 12 for the cube. The count is the highest number plus one, so 2
    // gives 3 submeshes.
    a.SetSubmeshes(std::vector<uint8_t>{0, 0, 1, 1, 0, 0, 2, 2, 0, 0, 0, 0});
    Mesh b;
    b.CopyFrom(a);
    EXPECT_EQ(b.shade(), a.shade());
    EXPECT_EQ(b.submeshes(), a.submeshes());
    EXPECT_EQ(b.submeshCount(), 3);
    EXPECT_EQ(b.vertices(), a.vertices());
    EXPECT_EQ(b.normals(), a.normals());
    EXPECT_EQ(b.uv(), a.uv());
    EXPECT_EQ(b.triangles(), a.triangles());
    EXPECT_EQ(b.bounds().max, a.bounds().max);

    Mesh c = std::move(a);
    EXPECT_EQ(c.vertexCount(), 24);
    EXPECT_EQ(c.shade().size(), 24u);
    EXPECT_EQ(c.submeshCount(), 3);
    c.Clear();
    EXPECT_TRUE(c.shade().empty());
    EXPECT_EQ(c.submeshCount(), 1);  // no list: everything is submesh 0
    EXPECT_EQ(a.vertexCount(), 0);  // NOLINT: moved-from is empty by design
}

TEST(MeshTest, UploadWithoutContextRefusesInsteadOfTouchingGl) {
    // World code builds meshes before any window exists; this must not call GL.
    Mesh cube = MakeCube();
    EXPECT_FALSE(cube.Upload());
    EXPECT_FALSE(cube.Draw());
    // A refused upload must leave the mesh dirty, so that its data is still sent once a context
    // exists.
    EXPECT_TRUE(cube.dirty());
}
