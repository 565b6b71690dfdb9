// What a chunk draws must be exactly the faces of its chunk mesh, merged or not:
// each merged face is cut back into its cells and every cell compared with the
// chunk mesh's face there (tile, part, corner shades, where in the tile each
// corner samples).
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "platform/engine/Random.h"
#include "tests/world/TerrainFixture.h"
#include "tests/world/WorldFixture.h"
#include "world/BlockKinds.h"

namespace {

// One unit face: its normal and the low corner of its square.
using FaceAt = std::tuple<int, int, int, int, int, int>;
struct CellFace {
    glm::ivec2 tile;
    int part = 0;
    // Per corner (keyed by its position): shade and where in the tile it samples (0 or 1 a side).
    std::map<std::tuple<int, int, int>, std::tuple<int, int, int>> corners;
    bool operator==(const CellFace& o) const = default;
};
using Faces = std::map<FaceAt, CellFace>;

int Round(float v) { return int(std::lround(v)); }
std::tuple<int, int, int> Key(glm::vec3 p) { return {Round(p.x), Round(p.y), Round(p.z)}; }
FaceAt At(glm::vec3 normal, glm::vec3 low) {
    return {Round(normal.x), Round(normal.y), Round(normal.z), Round(low.x), Round(low.y), Round(low.z)};
}

// The chunk mesh: one face every four vertices; uv in atlas units.
Faces FromChunkMesh(const pf::Mesh& m) {
    Faces out;
    const float t = 1.0f / 16.0f;
    for (int f = 0; f < m.vertexCount() / 4; ++f) {
        const size_t v0 = size_t(f) * 4;
        glm::vec3 low = m.vertices()[v0];
        for (int i = 1; i < 4; ++i) low = glm::min(low, m.vertices()[v0 + size_t(i)]);
        CellFace c;
        const glm::vec2 origin = glm::min(glm::min(m.uv()[v0], m.uv()[v0 + 1]), glm::min(m.uv()[v0 + 2], m.uv()[v0 + 3]));
        c.tile = {Round(origin.x / t), Round(origin.y / t)};
        c.part = m.submeshes()[size_t(f) * 2];
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 in = (m.uv()[v0 + size_t(i)] - origin) / t;
            c.corners[Key(m.vertices()[v0 + size_t(i)])] = {m.shade()[v0 + size_t(i)], Round(in.x), Round(in.y)};
        }
        EXPECT_TRUE(out.emplace(At(m.normals()[v0], low), c).second) << "two faces on one cell";
    }
    return out;
}

// The drawn mesh: each quad is cut into its cells. A corner's shade and uv are
// found between the quad's corners; the uv within the tile is what fract gives
// inside the cell (its centre is at half a tile from every edge).
Faces FromDrawnMesh(const pf::Mesh& m) {
    Faces out;
    const float t = m.tileUnit();
    EXPECT_TRUE(m.tiled() || m.vertexCount() == 0);
    for (int q = 0; q < m.vertexCount() / 4; ++q) {
        const size_t v0 = size_t(q) * 4;
        // Sides that meet other faces reach a hair over them (checked below): the
        // cells are those of the whole-numbered rectangle.
        glm::vec3 p[4];
        for (int i = 0; i < 4; ++i) p[i] = glm::round(m.vertices()[v0 + size_t(i)]);
        // Corners go round the quad: p0 -> p1 is one side, p0 -> p3 the other.
        const glm::vec3 e1 = p[1] - p[0], e3 = p[3] - p[0];
        EXPECT_EQ(p[2], p[0] + e1 + e3) << "not a rectangle";
        const int n1 = Round(glm::length(e1)), n3 = Round(glm::length(e3));
        auto blend = [&](auto values, float s, float r) {  // s along e1, r along e3
            return values[0] * (1 - s) * (1 - r) + values[1] * s * (1 - r) + values[2] * s * r + values[3] * (1 - s) * r;
        };
        const float shades[4] = {float(m.shade()[v0]), float(m.shade()[v0 + 1]), float(m.shade()[v0 + 2]),
                                 float(m.shade()[v0 + 3])};
        const glm::vec2 uvs[4] = {m.uv()[v0], m.uv()[v0 + 1], m.uv()[v0 + 2], m.uv()[v0 + 3]};
        for (int i = 0; i < n1; ++i) {
            for (int j = 0; j < n3; ++j) {
                CellFace c;
                c.tile = {Round(m.tiles()[v0].x / t), Round(m.tiles()[v0].y / t)};
                c.part = m.submeshes()[size_t(q) * 2];
                const glm::vec2 centre = blend(uvs, (float(i) + 0.5f) / float(n1), (float(j) + 0.5f) / float(n3));
                const glm::vec2 inCentre = centre - glm::floor(centre);
                glm::vec3 low(1e9f);
                for (int k = 0; k < 4; ++k) {
                    const float s = float(i + (k == 1 || k == 2)) / float(n1), r = float(j + (k >= 2)) / float(n3);
                    const glm::vec3 corner = p[0] + e1 * s + e3 * r;
                    low = glm::min(low, corner);
                    const float shade = blend(shades, s, r);
                    const glm::vec2 in = inCentre + (blend(uvs, s, r) - centre);
                    EXPECT_NEAR(shade, std::round(shade), 1e-3f) << "shade not constant along the merge";
                    c.corners[Key(corner)] = {Round(shade), Round(in.x), Round(in.y)};
                }
                EXPECT_TRUE(out.emplace(At(m.normals()[v0], low), c).second) << "two quads over one cell";
            }
        }
    }
    return out;
}

// Every triangle that shows its front to the eye is in a run the eye can see,
// every one that shows its back in a run it cannot, and the runs cover each
// submesh's triangles in order, facing as they say.
void ExpectRunsHoldExactlyTheFrontFaces(const pf::Mesh& m, glm::vec3 eye, const char* name) {
    const auto& runs = m.facingRuns();
    std::vector<size_t> runOf[pf::Mesh::kMaxSubmeshes];
    for (size_t r = 0; r < runs.size(); ++r)
        for (int k = 0; k < runs[r].triangles; ++k) runOf[runs[r].submesh].push_back(r);
    size_t seen[pf::Mesh::kMaxSubmeshes] = {};
    int frontLeftOut = 0, backDrawn = 0;
    for (size_t tri = 0; tri < m.triangles().size() / 3; ++tri) {
        const int s = m.submeshes()[tri];
        ASSERT_LT(seen[s], runOf[s].size()) << name << ": a triangle past the runs";
        const pf::Mesh::FacingRun& run = runs[runOf[s][seen[s]++]];
        const glm::vec3 v0 = m.vertices()[size_t(m.triangles()[tri * 3])];
        const glm::vec3 n = m.normals()[size_t(m.triangles()[tri * 3])];
        EXPECT_EQ(n[run.axis], run.negative ? -1.0f : 1.0f) << name;
        const bool front = glm::dot(n, eye - v0) > 0.0f;
        const bool drawn = pf::Mesh::RunSeenFrom(run, eye);
        frontLeftOut += front && !drawn;
        backDrawn += !front && drawn;
    }
    EXPECT_EQ(frontLeftOut, 0) << name << ": triangles facing the eye left out";
    EXPECT_EQ(backDrawn, 0) << name << ": triangles facing away drawn";
    for (int s = 0; s < pf::Mesh::kMaxSubmeshes; ++s) EXPECT_EQ(seen[s], runOf[s].size()) << name;
}

// A side of a merged face reaches over the edge exactly where faces of the same
// plane lie all along beyond it (in this chunk or the next): there a corner of
// one face may sit in the middle of another's side, and rounding on screen could
// open a pinhole between them. Elsewhere (an outer edge) it stays on the edge.
// `shown`: every face of the world, by normal and low corner in world cells.
void ExpectSeamsOverlapAndEdgesStay(const pf::Mesh& m, glm::ivec3 origin, const std::set<FaceAt>& shown,
                                    const char* name) {
    for (int q = 0; q < m.vertexCount() / 4; ++q) {
        const size_t v0 = size_t(q) * 4;
        const glm::vec3 n = m.normals()[v0];
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 4; ++i) {
            lo = glm::min(lo, m.vertices()[v0 + size_t(i)]);
            hi = glm::max(hi, m.vertices()[v0 + size_t(i)]);
        }
        const glm::vec3 rlo = glm::round(lo), rhi = glm::round(hi);
        for (int axis = 0; axis < 3; ++axis) {
            if (n[axis] != 0.0f) continue;
            for (int high = 0; high < 2; ++high) {
                // The cells just beyond this side, along the other axis of the plane.
                bool allShown = true;
                const int other = 3 - axis - (n.x != 0 ? 0 : n.y != 0 ? 1 : 2);
                for (float t = rlo[other]; t < rhi[other]; t += 1.0f) {
                    glm::vec3 cell = rlo;
                    cell[other] = t;
                    cell[axis] = high ? rhi[axis] : rlo[axis] - 1.0f;
                    const glm::vec3 world = cell + glm::vec3(origin);
                    allShown = allShown && shown.count(At(n, world)) > 0;
                }
                const float reach = high ? hi[axis] - rhi[axis] : rlo[axis] - lo[axis];
                EXPECT_EQ(reach > 0.0f, allShown) << name << " quad " << q << " axis " << axis << " high " << high;
                EXPECT_LT(reach, 0.01f) << name;
            }
        }
    }
}

// The faces moved from a chunk's own cells to the world's.
Faces InWorld(const Faces& faces, glm::ivec3 origin) {
    Faces out;
    for (const auto& [at, face] : faces) {
        auto [nx, ny, nz, x, y, z] = at;
        CellFace moved = face;
        moved.corners.clear();
        for (const auto& [corner, value] : face.corners) {
            auto [cx, cy, cz] = corner;
            moved.corners[{cx + origin.x, cy + origin.y, cz + origin.z}] = value;
        }
        out.emplace(FaceAt{nx, ny, nz, x + origin.x, y + origin.y, z + origin.z}, moved);
    }
    return out;
}

class ChunkDrawMesh : public TerrainFixture {
public:
    void SetUp() override {
        TerrainFixture::SetUp();
        terrain->setEnabled(false);
        engine.Step(0.0f);
        ClearWorld();
    }
    void Fill(glm::ivec3 lo, glm::ivec3 hi, uint8_t id) {
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int z = lo.z; z <= hi.z; ++z) world->_data.at(x, y, z) = id;
    }
    void Set(int x, int y, int z, uint8_t id) { world->_data.at(x, y, z) = id; }
};

TEST_F(ChunkDrawMesh, MergedFacesShowExactlyTheChunkMeshFaces) {
    struct Case {
        const char* name;
        std::function<void(ChunkDrawMesh&)> build;
        int maxQuads;  // the merge must at least get down to this many (0: no bound)
    };
    const std::vector<Case> cases = {
        // Top, bottom and four sides at the chunk's edges: one quad each.
        {"flat floor", [](ChunkDrawMesh& t) { t.Fill({16, 5, 16}, {31, 5, 31}, 1); }, 6},
        {"step",
         [](ChunkDrawMesh& t) {
             t.Fill({16, 5, 16}, {31, 5, 31}, 2);
             t.Fill({16, 6, 24}, {31, 6, 31}, 2);
         },
         0},
        {"hole",
         [](ChunkDrawMesh& t) {
             t.Fill({16, 5, 16}, {31, 5, 31}, 2);
             t.Set(22, 5, 22, 0);
         },
         0},
        {"mixed tiles",
         [](ChunkDrawMesh& t) {
             t.Fill({16, 5, 16}, {31, 5, 31}, 1);
             t.Fill({16, 5, 16}, {23, 5, 31}, 2);
             t.Fill({20, 6, 20}, {20, 9, 20}, 3);
             t.Fill({19, 10, 19}, {21, 11, 21}, 4);
         },
         0},
        {"corner-shaded edges",
         [](ChunkDrawMesh& t) {
             t.Fill({16, 5, 16}, {31, 5, 31}, 2);
             t.Fill({18, 6, 18}, {25, 6, 18}, 2);  // a wall: shade runs along its foot
             t.Set(28, 6, 28, 2);      // a lone block: shade rings it
             t.Set(29, 7, 29, 2);      // diagonal neighbours
         },
         0},
        {"chunk borders",
         [](ChunkDrawMesh& t) {
             t.Fill({8, 5, 8}, {40, 5, 40}, 1);
             t.Fill({14, 6, 14}, {17, 6, 17}, 2);
             t.Fill({20, 14, 20}, {22, 17, 22}, 2);  // across the y border too
         },
         0},
        {"noise",
         [](ChunkDrawMesh& t) {
             pf::Random::Seed(7);
             for (int x = 12; x < 36; ++x)
                 for (int y = 0; y < 20; ++y)
                     for (int z = 12; z < 36; ++z) {
                         const float r = pf::Random::Range(0.0f, 1.0f);
                         t.Set(x, y, z, r < 0.5f ? 0 : r < 0.7f ? 1 : r < 0.85f ? 2 : r < 0.93f ? 4 : 3);
                     }
         },
         0},
    };
    for (const Case& c : cases) {
        ClearWorld();
        c.build(*this);
        for (int cx = 0; cx <= 2; ++cx) {
            for (int cz = 0; cz <= 2; ++cz) {
                world->GenColumn(cx, cz);
            }
        }
        engine.Step(0.0f);
        std::set<FaceAt> shown;
        for (int cx = 0; cx <= 2; ++cx) {
            for (int cz = 0; cz <= 2; ++cz) {
                for (int cy = 0; cy < 2; ++cy) {
                    Chunk* chunk = world->_chunks.at(cx, cy, cz);
                    ASSERT_TRUE(chunk) << c.name;
                    chunk->GenerateMesh();  // earlier cases built it: rebuild on the new cells
                    const glm::ivec3 origin(chunk->chunkX, chunk->chunkY, chunk->chunkZ);
                    for (const auto& [at, face] : FromChunkMesh(*chunk->mesh)) {
                        auto [nx, ny, nz, x, y, z] = at;
                        shown.insert({nx, ny, nz, x + origin.x, y + origin.y, z + origin.z});
                    }
                }
            }
        }
        for (int cx = 0; cx <= 2; ++cx) {
            for (int cz = 0; cz <= 2; ++cz) {
                for (int cy = 0; cy < 2; ++cy) {
                    Chunk* chunk = world->_chunks.at(cx, cy, cz);
                    ExpectSeamsOverlapAndEdgesStay(*chunk->drawnMesh(),
                                                   glm::ivec3(chunk->chunkX, chunk->chunkY, chunk->chunkZ), shown,
                                                   c.name);
                    ASSERT_TRUE(chunk->drawnMesh()) << c.name;
                    const Faces want = FromChunkMesh(*chunk->mesh);
                    const Faces got = FromDrawnMesh(*chunk->drawnMesh());
                    EXPECT_EQ(got.size(), want.size()) << c.name << " chunk " << cx << cy << cz;
                    EXPECT_TRUE(got == want) << c.name << " chunk " << cx << cy << cz;
                    EXPECT_EQ(chunk->drawnMesh()->bounds().min, chunk->mesh->bounds().min) << c.name;
                    EXPECT_EQ(chunk->drawnMesh()->bounds().max, chunk->mesh->bounds().max) << c.name;
                    for (glm::vec3 eye : {glm::vec3(-5, 20, -5), glm::vec3(8, 8, 8), glm::vec3(8, 30, 20),
                                          glm::vec3(20, -3, 8), glm::vec3(3.5f, 6.0f, 40.0f), glm::vec3(0, 0, 0),
                                          glm::vec3(20.0f, 5.5f, 28.0f), glm::vec3(7.5f, 6.25f, 9.75f)})
                        ExpectRunsHoldExactlyTheFrontFaces(*chunk->drawnMesh(), eye, c.name);
                    if (c.maxQuads > 0 && cx == 1 && cz == 1 && cy == 0)
                        EXPECT_LE(chunk->drawnMesh()->vertexCount() / 4, c.maxQuads) << c.name;
                }
            }
        }
    }
}

// A step seen from between its two levels: the lower floor's top lies below the
// eye and must be drawn, the upper step's top above it and may go; seen from
// above the step, both are drawn. Counted through the runs the renderer picks.
TEST_F(ChunkDrawMesh, ATopAboveTheEyeIsLeftOutAndOneBelowItKept) {
    Fill({16, 5, 16}, {31, 5, 31}, 2);
    Fill({16, 6, 24}, {31, 6, 31}, 2);
    Chunk* chunk = BuildChunk(1, 0, 1);
    ASSERT_TRUE(chunk && chunk->drawnMesh());
    // Chunk-local: the floor's tops lie on the plane y = 5, the step's on y = 6.
    auto topsDrawn = [&](glm::vec3 eye) {
        int triangles = 0;
        for (const pf::Mesh::FacingRun& r : chunk->drawnMesh()->facingRuns())
            if (r.axis == 1 && !r.negative && pf::Mesh::RunSeenFrom(r, eye)) triangles += r.triangles;
        return triangles;
    };
    // The drawn mesh's top triangles on a plane, counted from its corners.
    auto topsOn = [&](float plane) {
        const pf::Mesh& m = *chunk->drawnMesh();
        int triangles = 0;
        for (int q = 0; q < m.vertexCount() / 4; ++q)
            if (m.normals()[size_t(q) * 4].y > 0.5f && m.vertices()[size_t(q) * 4].y == plane) triangles += 2;
        return triangles;
    };
    ASSERT_GT(topsOn(5.0f), 0);
    ASSERT_GT(topsOn(6.0f), 0);
    EXPECT_EQ(topsDrawn({4.0f, 5.5f, 4.0f}), topsOn(5.0f)) << "between the levels: the floor's tops alone";
    EXPECT_EQ(topsDrawn({4.0f, 9.0f, 4.0f}), topsOn(5.0f) + topsOn(6.0f)) << "above the step: both";
    EXPECT_EQ(topsDrawn({4.0f, 4.5f, 4.0f}), 0) << "under the floor: no top faces the eye";
}

// The renderer draws the merged mesh; the collider keeps the chunk mesh.
TEST_F(ChunkDrawMesh, TheRendererGetsTheMergedMeshAndTheColliderTheChunkMesh) {
    Fill({16, 5, 16}, {31, 5, 31}, 1);
    Chunk* chunk = BuildChunk(1, 0, 1);
    auto* filter = chunk->gameObject()->GetComponent<pf::MeshFilter>();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->drawMesh.get(), chunk->drawnMesh());
    EXPECT_EQ(filter->sharedMesh, chunk->mesh);
    EXPECT_EQ(chunk->col->triangleCount(), int(chunk->mesh->triangles().size() / 3));
    EXPECT_LT(chunk->drawnMesh()->vertexCount(), chunk->mesh->vertexCount());
}

// Chunk sizes take different ways through the mesher (a row of cells in a word
// up to 62 cells, cell by cell past that): one world must show the same faces,
// tiles and shades at every size, and every size's merged mesh its chunk mesh.
class ChunkSizes : public WorldFixture {};

TEST_F(ChunkSizes, EverySizeShowsTheSameFacesMergedOrNot) {
    G_World& w = StartWorld({.trees = true, .x = 64, .y = 64, .z = 64, .chunkSize = 64});
    // Caves and floating blocks, so faces look every way and shades vary.
    pf::Random::Seed(11);
    for (int i = 0; i < 3000; ++i) {
        const int x = int(pf::Random::Range(0.0f, 63.99f)), y = int(pf::Random::Range(0.0f, 63.99f)),
                  z = int(pf::Random::Range(0.0f, 63.99f));
        w._data.at(x, y, z) = w._data.at(x, y, z) ? uint8_t(0) : uint8_t(2);
    }
    std::map<int, Faces> seen;
    for (int cs : {8, 16, 64}) {
        pf::GameObject* templ = engine->CreateTemplate("Chunk" + std::to_string(cs));
        templ->AddComponent<pf::MeshFilter>();
        templ->AddComponent<Chunk>([cs](Chunk& c) { c.chunkSize = cs; });
        Chunk* chunk = engine->Instantiate(*templ, glm::vec3(0.0f), glm::quat(1, 0, 0, 0))->GetComponent<Chunk>();
        engine->Step(0.0f);
        Faces& all = seen[cs];
        for (int x = 0; x < 64; x += cs)
            for (int y = 0; y < 64; y += cs)
                for (int z = 0; z < 64; z += cs) {
                    chunk->chunkX = x, chunk->chunkY = y, chunk->chunkZ = z;
                    chunk->GenerateMesh();
                    const Faces own = FromChunkMesh(*chunk->mesh);
                    ASSERT_TRUE(chunk->drawnMesh()) << cs;
                    EXPECT_TRUE(FromDrawnMesh(*chunk->drawnMesh()) == own) << "size " << cs << " at " << x << " " << y
                                                                            << " " << z;
                    for (auto& entry : InWorld(own, {x, y, z})) all.insert(entry);
                }
    }
    EXPECT_GT(seen[16].size(), 5000u);
    EXPECT_EQ(seen[8].size(), seen[16].size());
    EXPECT_TRUE(seen[8] == seen[16]);
    EXPECT_EQ(seen[64].size(), seen[16].size());
    EXPECT_TRUE(seen[64] == seen[16]);
}

} // namespace
