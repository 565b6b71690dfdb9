#include <algorithm>
#include <vector>

#include "platform/engine/Random.h"
#include "tests/world/TerrainFixture.h"
#include "world/BlockKinds.h"

namespace {

// The chunk mesh built the plain way, cell by cell and face by face from the
// world's own reads, to hold the mesher's lists to byte for byte.
struct PlainMesh {
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> triangles;
    std::vector<uint8_t> submeshes, shade;
    glm::vec3 lo{0.0f}, hi{0.0f};
};

PlainMesh BuildPlain(const G_World& w, const Chunk& c) {
    struct Face {
        HOUGAKU id;
        glm::ivec3 normal;
        glm::vec3 corner[4];
    };
    // In the order the chunk mesh lists them; cells span x..x+1, y-1..y, z..z+1.
    const Face faces[6] = {
        {HOUGAKU::Top, {0, 1, 0}, {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}}},
        {HOUGAKU::Bottom, {0, -1, 0}, {{0, -1, 0}, {1, -1, 0}, {1, -1, 1}, {0, -1, 1}}},
        {HOUGAKU::East, {1, 0, 0}, {{1, -1, 0}, {1, 0, 0}, {1, 0, 1}, {1, -1, 1}}},
        {HOUGAKU::West, {-1, 0, 0}, {{0, -1, 1}, {0, 0, 1}, {0, 0, 0}, {0, -1, 0}}},
        {HOUGAKU::North, {0, 0, 1}, {{1, -1, 1}, {1, 0, 1}, {0, 0, 1}, {0, -1, 1}}},
        {HOUGAKU::South, {0, 0, -1}, {{0, -1, 0}, {0, 0, 0}, {1, 0, 0}, {1, -1, 0}}},
    };
    const G_MapData* kinds = G_MapData::Ins();
    const float t = c.tUnit;
    PlainMesh out;
    bool any = false;
    for (int x = 0; x < c.chunkSize; ++x)
        for (int y = 0; y < c.chunkSize; ++y)
            for (int z = 0; z < c.chunkSize; ++z) {
                const glm::ivec3 at = glm::ivec3(c.chunkX, c.chunkY, c.chunkZ) + glm::ivec3(x, y, z);
                auto solid = [&](glm::ivec3 d) { return w.Block(at.x + d.x, at.y + d.y, at.z + d.z) != 0; };
                const uint8_t id = w.Block(at.x, at.y, at.z);
                if (id == 0) continue;
                bool shows = false;
                for (const Face& f : faces) {
                    if (solid(f.normal)) continue;
                    shows = true;
                    const int32_t first = int32_t(out.vertices.size());
                    for (const glm::vec3& corner : f.corner) {
                        out.vertices.push_back(glm::vec3(x, y, z) + corner);
                        out.normals.push_back(glm::vec3(f.normal));
                        // The cells in front that touch the corner: one along each
                        // edge of the face and the one between them.
                        glm::ivec3 toward[2];
                        int k = 0;
                        for (int axis = 0; axis < 3; ++axis) {
                            if (f.normal[axis] != 0) continue;
                            const float high = axis == 1 ? 0.0f : 1.0f;
                            toward[k] = glm::ivec3(0);
                            toward[k++][axis] = corner[axis] == high ? 1 : -1;
                        }
                        const bool e0 = solid(f.normal + toward[0]), e1 = solid(f.normal + toward[1]);
                        const bool diagonal = solid(f.normal + toward[0] + toward[1]);
                        out.shade.push_back(Chunk::kCornerShade[e0 && e1 ? 3 : int(e0) + int(e1) + int(diagonal)]);
                    }
                    const glm::vec2 tile = kinds->getTexUv(f.id, id);
                    const float u = t * tile.x, v = t * tile.y;
                    for (glm::vec2 uv : {glm::vec2(u + t, v), glm::vec2(u + t, v + t), glm::vec2(u, v + t), glm::vec2(u, v)})
                        out.uv.push_back(uv);
                    for (int i : {0, 1, 2, 0, 2, 3}) out.triangles.push_back(first + i);
                    const uint8_t part = id == BlockTreeLeave::kId ? 1 : 0;
                    out.submeshes.push_back(part);
                    out.submeshes.push_back(part);
                }
                if (!shows) continue;
                const glm::vec3 lo(x, y - 1, z), hi(x + 1, y, z + 1);
                out.lo = any ? glm::min(out.lo, lo) : lo;
                out.hi = any ? glm::max(out.hi, hi) : hi;
                any = true;
            }
    return out;
}

class ChunkMesh : public TerrainFixture {
protected:
    void SetUp() override {
        TerrainFixture::SetUp();
        terrain->setEnabled(false);  // no streaming: the tests place chunks themselves
        engine.Step(0.0f);           // the world is created
        ClearWorld();
    }
    const pf::Mesh& MeshOf(Chunk* c) { return *c->mesh; }
    int Faces(Chunk* c) { return MeshOf(c).vertexCount() / 4; }
    // Tiles of all faces, as (column, row) read from the first corner's uv.
    static glm::ivec2 TileOfFace(const pf::Mesh& m, int face) {
        glm::vec2 uv = m.uv()[size_t(face) * 4 + 3];  // corner 3 holds (u, v) of the tile
        return {int(std::lround(uv.x * 16.0f)), int(std::lround(uv.y * 16.0f))};
    }
    static glm::vec3 FaceNormal(const pf::Mesh& m, int face) { return m.normals()[size_t(face) * 4]; }
};

TEST_F(ChunkMesh, SolidChunkInsideSolidShowsNothing) {
    std::fill(world->_data.cells.begin(), world->_data.cells.end(), uint8_t(2));
    Chunk* c = BuildChunk(3, 0, 3);
    EXPECT_EQ(Faces(c), 0);
    EXPECT_EQ(c->col->triangleCount(), 0);
}

TEST_F(ChunkMesh, LoneStoneGivesSixFacesInsideItsTileAndAMatchingCollider) {
    world->_data.at(20, 5, 20) = 2;
    Chunk* c = BuildChunk(1, 0, 1);
    const pf::Mesh& m = MeshOf(c);
    EXPECT_EQ(m.vertexCount(), 24);
    EXPECT_EQ(m.triangles().size(), 36u);
    for (const glm::vec2& uv : m.uv()) {
        EXPECT_GE(uv.x, 1.0f / 16.0f);
        EXPECT_LE(uv.x, 2.0f / 16.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f / 16.0f);
    }
    EXPECT_EQ(c->col->triangleCount(), 12);
}

TEST_F(ChunkMesh, TopFaceCornersTrianglesAndUvFollowTheLayout) {
    world->_data.at(16 + 3, 4, 16 + 7) = 1;  // dirt at local (3, 4, 7) of chunk [1, 0, 1]
    Chunk* c = BuildChunk(1, 0, 1);
    const pf::Mesh& m = MeshOf(c);
    ASSERT_EQ(m.vertexCount(), 24);
    // Emission order: top, bottom, east, west, north, south.
    const glm::vec3 top[4] = {{3, 4, 8}, {4, 4, 8}, {4, 4, 7}, {3, 4, 7}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.vertices()[size_t(i)], top[i]) << i;
    const glm::vec3 south[4] = {{3, 3, 7}, {3, 4, 7}, {4, 4, 7}, {4, 3, 7}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.vertices()[size_t(20 + i)], south[i]) << i;
    const int32_t tri[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.triangles()[size_t(i)], tri[i]);
    EXPECT_EQ(m.triangles()[6], 4);  // the second face starts at vertex 4
    // Dirt: grass on top (2, 0), earth on the sides (3, 0); corner 0 is (u + t, v).
    const float t = 1.0f / 16.0f;
    EXPECT_EQ(m.uv()[0], glm::vec2(3 * t, 0));
    EXPECT_EQ(m.uv()[1], glm::vec2(3 * t, t));
    EXPECT_EQ(m.uv()[2], glm::vec2(2 * t, t));
    EXPECT_EQ(m.uv()[3], glm::vec2(2 * t, 0));
    EXPECT_EQ(TileOfFace(m, 2), glm::ivec2(3, 0));
    // Each face's winding looks outward: (c1 - c0) x (c2 - c0) along its normal.
    for (int f = 0; f < 6; ++f) {
        const auto& v = m.vertices();
        glm::vec3 n = glm::cross(v[size_t(f * 4 + 1)] - v[size_t(f * 4)], v[size_t(f * 4 + 2)] - v[size_t(f * 4)]);
        EXPECT_GT(glm::dot(n, FaceNormal(m, f)), 0.0f) << f;
    }
}

TEST_F(ChunkMesh, TrunkShowsRingsOnTopAndBottomAndBarkOnTheSides) {
    world->_data.at(20, 10, 20) = 3;
    const pf::Mesh& m = MeshOf(BuildChunk(1, 0, 1));
    const glm::ivec2 expected[6] = {{6, 0}, {6, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}};
    for (int f = 0; f < 6; ++f) EXPECT_EQ(TileOfFace(m, f), expected[f]) << f;
}

TEST_F(ChunkMesh, WorldEdgesAndTopLayerShowNoOutwardFaces) {
    world->_data.at(0, 0, 0) = 2;    // bottom, west and south are the world's edge
    world->_data.at(5, 31, 5) = 2;   // top layer: no top face (neighbour in chunk [0, 1, 0])
    Chunk* low = BuildChunk(0, 0, 0);
    EXPECT_EQ(Faces(low), 3);
    Chunk* high = world->_chunks.at(0, 1, 0);
    EXPECT_EQ(Faces(high), 5);
    for (int f = 0; f < 5; ++f) EXPECT_NE(FaceNormal(*high->mesh, f), glm::vec3(0, 1, 0));
}

TEST_F(ChunkMesh, NeighboursAcrossAChunkBorderHideEachOther) {
    world->_data.at(15, 5, 5) = 2;
    world->_data.at(16, 5, 5) = 2;
    Chunk* left = BuildChunk(0, 0, 0);
    Chunk* right = BuildChunk(1, 0, 0);
    EXPECT_EQ(Faces(left), 5);
    EXPECT_EQ(Faces(right), 5);
    for (int f = 0; f < 5; ++f) {
        EXPECT_NE(FaceNormal(*left->mesh, f), glm::vec3(1, 0, 0));
        EXPECT_NE(FaceNormal(*right->mesh, f), glm::vec3(-1, 0, 0));
    }
}

TEST_F(ChunkMesh, LeavesHideFacesLikeAnySolidCell) {
    world->_data.at(20, 5, 20) = 2;
    world->_data.at(20, 6, 20) = 4;
    const pf::Mesh& m = MeshOf(BuildChunk(1, 0, 1));
    EXPECT_EQ(m.vertexCount() / 4, 10);
}

// Leaves are the only alpha-tested kind: their faces are submesh 1, the rest 0.
TEST_F(ChunkMesh, LeavesGoInTheCutoutSubmeshAndTheRestInTheOpaqueOne) {
    world->_data.at(20, 5, 20) = 2;
    world->_data.at(22, 5, 20) = 4;
    world->_data.at(24, 5, 20) = 3;
    const pf::Mesh& m = MeshOf(BuildChunk(1, 0, 1));
    ASSERT_EQ(m.submeshes().size(), m.triangles().size() / 3);
    for (size_t tri = 0; tri < m.submeshes().size(); ++tri) {
        // Only the leaf cell (local x 6) has corners at x = 6 or 7.
        const float x = m.vertices()[size_t(m.triangles()[tri * 3])].x;
        const bool leaf = x == 6.0f || x == 7.0f;
        EXPECT_EQ(m.submeshes()[tri], leaf ? 1 : 0) << tri;
    }
    EXPECT_EQ(std::count(m.submeshes().begin(), m.submeshes().end(), uint8_t(1)), 12);
}

// Each corner of a face is shaded by the solid cells in front of the face that
// touch it: the two along its edges and the one between them, also when those
// cells lie in the next chunk (x, y and z borders).
TEST_F(ChunkMesh, CornersAreShadedByTheirSolidNeighbours) {
    struct Case {
        const char* name;
        glm::ivec3 block;                     // world cell, in chunk [1, 0, 1]
        std::vector<glm::ivec3> occluders;    // offsets from the block
        glm::vec3 normal;                     // which of its faces
        std::array<int, 4> level;             // per corner, in emission order
    };
    // Top corners: (x, z) = (0, 1), (1, 1), (1, 0), (0, 0). East: y = -1, 0, 0, -1.
    const std::vector<Case> cases = {
        {"open", {20, 5, 20}, {}, {0, 1, 0}, {0, 0, 0, 0}},
        {"edge", {20, 5, 20}, {{1, 1, 0}}, {0, 1, 0}, {0, 1, 1, 0}},
        {"diagonal", {20, 5, 20}, {{1, 1, 1}}, {0, 1, 0}, {0, 1, 0, 0}},
        {"other diagonal", {20, 5, 20}, {{-1, 1, -1}}, {0, 1, 0}, {0, 0, 0, 1}},
        {"two edges", {20, 5, 20}, {{1, 1, 0}, {0, 1, 1}}, {0, 1, 0}, {1, 3, 1, 0}},
        {"three", {20, 5, 20}, {{1, 1, 0}, {0, 1, 1}, {1, 1, 1}, {-1, 1, -1}}, {0, 1, 0}, {1, 3, 1, 1}},
        {"side face", {20, 5, 20}, {{1, 1, 0}}, {1, 0, 0}, {0, 1, 1, 0}},
        {"x border", {31, 5, 20}, {{1, 1, 0}}, {0, 1, 0}, {0, 1, 1, 0}},
        {"z border", {20, 5, 31}, {{0, 1, 1}}, {0, 1, 0}, {1, 1, 0, 0}},
        {"y border", {20, 15, 20}, {{1, 1, 0}}, {0, 1, 0}, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        ClearWorld();
        world->_data.at(c.block.x, c.block.y, c.block.z) = 2;
        for (glm::ivec3 o : c.occluders) world->_data.at(c.block.x + o.x, c.block.y + o.y, c.block.z + o.z) = 2;
        Chunk* chunk = BuildChunk(1, 0, 1);
        chunk->GenerateMesh();  // the first case built it: rebuild on the new cells
        const pf::Mesh& m = MeshOf(chunk);
        ASSERT_EQ(m.shade().size(), size_t(m.vertexCount())) << c.name;
        // The block's face: the one with this normal whose corners lie on the block.
        const glm::vec3 lo = glm::vec3(c.block - glm::ivec3(16, 0, 16)) - glm::vec3(0, 1, 0);
        int found = -1;
        for (int f = 0; f < m.vertexCount() / 4 && found < 0; ++f) {
            if (FaceNormal(m, f) != c.normal) continue;
            bool inside = true;
            for (int i = 0; i < 4; ++i) {
                const glm::vec3 d = m.vertices()[size_t(f * 4 + i)] - lo;
                inside = inside && glm::all(glm::greaterThanEqual(d, glm::vec3(0))) &&
                         glm::all(glm::lessThanEqual(d, glm::vec3(1)));
            }
            if (inside) found = f;
        }
        ASSERT_GE(found, 0) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.shade()[size_t(found * 4 + i)], Chunk::kCornerShade[c.level[size_t(i)]])
                << c.name << " corner " << i;
    }
}

TEST_F(ChunkMesh, CheckerboardGivesEveryFaceOfEveryCell) {
    for (int x = 16; x < 32; ++x)
        for (int y = 0; y < 16; ++y)
            for (int z = 16; z < 32; ++z) world->_data.at(x, y, z) = uint8_t(((x + y + z) & 1) ? 2 : 0);
    Chunk* c = BuildChunk(1, 0, 1);
    // 2048 solid cells, 6 faces each, minus the bottom faces at y = 0 (the world's floor).
    EXPECT_EQ(Faces(c), 2048 * 6 - 128);
    EXPECT_TRUE(c->mesh->uses16BitIndices());
}

// Noise of every kind (leaves, and an id the registry does not know) over
// chunks inside the world and along its edges, rebuilt in place: each list of
// the chunk mesh is what the plain build gives, to the bit.
TEST_F(ChunkMesh, ListsAreThoseOfAPlainCellByCellBuild) {
    pf::Random::Seed(5);
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 32; ++y)
            for (int z = 0; z < 48; ++z) {
                const float r = pf::Random::Range(0.0f, 1.0f);
                const float air = y < 8 ? 0.25f : 0.6f;  // denser below, so buried cells show nothing
                world->_data.at(x, y, z) =
                    r < air ? 0 : r < 0.72f ? 1 : r < 0.84f ? 2 : r < 0.92f ? 4 : r < 0.995f ? 3 : 200;
            }
    for (int cx = 0; cx < 3; ++cx)
        for (int cz = 0; cz < 3; ++cz) world->GenColumn(cx, cz);
    engine.Step(0.0f);
    for (int round = 0; round < 2; ++round) {
        for (int cx = 0; cx < 3; ++cx)
            for (int cz = 0; cz < 3; ++cz) {
                for (int cy = 0; cy < 2; ++cy) {
                    Chunk* c = world->_chunks.at(cx, cy, cz);
                    ASSERT_TRUE(c);
                    c->GenerateMesh();
                    const PlainMesh want = BuildPlain(*world, *c);
                    const pf::Mesh& m = *c->mesh;
                    ASSERT_GT(want.vertices.size(), 0u);
                    EXPECT_TRUE(m.vertices() == want.vertices) << cx << cy << cz;
                    EXPECT_TRUE(m.normals() == want.normals) << cx << cy << cz;
                    EXPECT_TRUE(m.uv() == want.uv) << cx << cy << cz;
                    EXPECT_TRUE(m.triangles() == want.triangles) << cx << cy << cz;
                    EXPECT_TRUE(m.submeshes() == want.submeshes) << cx << cy << cz;
                    EXPECT_TRUE(m.shade() == want.shade) << cx << cy << cz;
                    EXPECT_EQ(m.bounds().min, want.lo) << cx << cy << cz;
                    EXPECT_EQ(m.bounds().max, want.hi) << cx << cy << cz;
                }
            }
        // A second round over changed cells: nothing may linger from the first.
        for (int i = 0; i < 4000; ++i) {
            const int x = int(pf::Random::Range(0.0f, 47.99f)), y = int(pf::Random::Range(0.0f, 31.99f)),
                      z = int(pf::Random::Range(0.0f, 47.99f));
            world->_data.at(x, y, z) = world->_data.at(x, y, z) ? uint8_t(0) : uint8_t(4);
        }
    }
}

TEST_F(ChunkMesh, FlaggedChunkRebuildsInTheLatePassOfTheSameFrame) {
    Chunk* c = BuildChunk(1, 0, 1);
    EXPECT_EQ(Faces(c), 0);
    world->_data.at(20, 5, 20) = 2;
    c->update = true;
    c->update = true;
    engine.Step(0.02f);
    EXPECT_FALSE(c->update);
    EXPECT_EQ(Faces(c), 6);
}

TEST_F(ChunkMesh, CreateBox2BuildsAWholeCubeAndLeavesTheChunkMeshAlone) {
    world->_data.at(20, 5, 20) = 2;
    Chunk* c = BuildChunk(1, 0, 1);
    pf::Mesh box;
    c->CreateBox2(box, 6);
    EXPECT_EQ(box.vertexCount(), 24);
    EXPECT_EQ(box.triangles().size(), 36u);
    for (const glm::vec2& uv : box.uv()) {
        EXPECT_GE(uv.x, 9.0f / 16.0f);
        EXPECT_LE(uv.x, 10.0f / 16.0f);
        EXPECT_LE(uv.y, 1.0f / 16.0f);
    }
    EXPECT_EQ(box.bounds().min, glm::vec3(0, -1, 0));
    EXPECT_EQ(box.bounds().max, glm::vec3(1, 0, 1));
    EXPECT_EQ(Faces(c), 6);  // still the chunk's own stone
}

} // namespace
