// Physics costs that sit on the frame budget: rebuilding a terrain chunk's
// collider after an edit (an edit must be solid within 1 ms) and the queries
// the player and enemies run every tick.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr int kChunk = 16;

struct ChunkMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> indices;
    int quads = 0;
};

uint32_t Hash(int x, int y, int z) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Faces of solid cells that border empty ones, as the terrain mesher emits
// them. Cells outside the chunk sideways or below count as solid (their faces
// belong to the neighbour), above as air.
template <class Solid>
ChunkMesh MeshCells(int height, Solid solid) {
    ChunkMesh mesh;
    auto filled = [&](int x, int y, int z) {
        if (y < 0 || x < 0 || z < 0 || x >= kChunk || z >= kChunk) return true;
        return y < height && solid(x, y, z);
    };
    auto quad = [&](glm::vec3 o, glm::vec3 u, glm::vec3 v) {
        const int32_t base = int32_t(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), {o, o + u, o + u + v, o + v});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        ++mesh.quads;
    };
    const glm::vec3 ex(1, 0, 0), ey(0, 1, 0), ez(0, 0, 1);
    for (int y = 0; y < height; ++y)
        for (int z = 0; z < kChunk; ++z)
            for (int x = 0; x < kChunk; ++x) {
                if (!filled(x, y, z)) continue;
                const glm::vec3 p(x, y, z);
                if (!filled(x, y + 1, z)) quad(p + ey, ez, ex);
                if (!filled(x, y - 1, z)) quad(p, ex, ez);
                if (!filled(x + 1, y, z)) quad(p + ex, ey, ez);
                if (!filled(x - 1, y, z)) quad(p, ez, ey);
                if (!filled(x, y, z + 1)) quad(p + ez, ex, ey);
                if (!filled(x, y, z - 1)) quad(p, ey, ex);
            }
    return mesh;
}

// Rolling surface with terraces and the odd pillar: ~600 quads.
ChunkMesh TypicalSurfaceChunk() {
    return MeshCells(kChunk, [](int x, int y, int z) {
        const int ground = 6 + (x / 3 + z / 4) % 4 + int(Hash(x, 0, z) % 5 == 0);
        return y < ground;
    });
}

// Half the cells solid at random: ~6000 quads, far worse than real terrain.
ChunkMesh WorstCaseChunk() {
    return MeshCells(kChunk, [](int x, int y, int z) { return Hash(x, y, z) % 2 == 0; });
}

void RebuildBenchmark(benchmark::State& state, const ChunkMesh& mesh) {
    pf::PhysicsWorld world;
    const pf::ColliderId id = world.CreateMeshCollider(mesh.vertices, mesh.indices, {pf::Pose{}, 10, 1});
    for (auto _ : state) {
        world.ReplaceMesh(id, mesh.vertices, mesh.indices);
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = mesh.quads;
    state.counters["triangles"] = double(mesh.indices.size() / 3);
}

void BM_ColliderRebuildChunk(benchmark::State& state) { RebuildBenchmark(state, TypicalSurfaceChunk()); }
BENCHMARK(BM_ColliderRebuildChunk)->Unit(benchmark::kMicrosecond);

void BM_ColliderRebuildChunkWorstCase(benchmark::State& state) { RebuildBenchmark(state, WorstCaseChunk()); }
BENCHMARK(BM_ColliderRebuildChunkWorstCase)->Unit(benchmark::kMicrosecond);

// A 3x3 block of typical chunks, as around the player.
struct Terrain {
    pf::PhysicsWorld world;
    ChunkMesh mesh = TypicalSurfaceChunk();
    Terrain() {
        for (int cz = -1; cz <= 1; ++cz)
            for (int cx = -1; cx <= 1; ++cx)
                world.CreateMeshCollider(mesh.vertices, mesh.indices,
                                         {pf::Pose{glm::vec3(cx * kChunk, 0, cz * kChunk)}, 10, 1});
    }
};

void BM_RaycastTerrain(benchmark::State& state) {
    Terrain terrain;
    int i = 0;
    for (auto _ : state) {
        const float a = float(i++ % 64) * 0.1f;
        benchmark::DoNotOptimize(
            terrain.world.Raycast({8, 20, 8}, {glm::cos(a), -0.6f, glm::sin(a)}, pf::kInfinity, 1024));
    }
}
BENCHMARK(BM_RaycastTerrain);

// Long diagonal sweep down onto the terrain, e.g. a thrown object's path.
void BM_SphereCastTerrainLong(benchmark::State& state) {
    Terrain terrain;
    int i = 0;
    for (auto _ : state) {
        const float a = float(i++ % 64) * 0.1f;
        benchmark::DoNotOptimize(
            terrain.world.SphereCast({8, 20, 8}, 0.4f, {glm::cos(a), -0.6f, glm::sin(a)}, 30.0f, 1024));
    }
}
BENCHMARK(BM_SphereCastTerrainLong)->Unit(benchmark::kMicrosecond);

// Melee swing: a short sweep at chest height over the ground.
void BM_SphereCastMelee(benchmark::State& state) {
    Terrain terrain;
    const glm::vec3 chest =
        terrain.world.Raycast({8, 30, 8}, {0, -1, 0}, pf::kInfinity)->point + glm::vec3(0, 1.2f, 0);
    int i = 0;
    for (auto _ : state) {
        const float a = float(i++ % 64) * 0.1f;
        benchmark::DoNotOptimize(
            terrain.world.SphereCast(chest, 0.4f, {glm::cos(a), -0.1f, glm::sin(a)}, 2.5f, 0x92FFFFEBu));
    }
}
BENCHMARK(BM_SphereCastMelee)->Unit(benchmark::kMicrosecond);

// One player tick walking around on terrain (jumping now and then).
void BM_CharacterUpdate(benchmark::State& state) {
    Terrain terrain;
    pf::CharacterCapsule character(terrain.world, pf::CharacterDesc{}, {8, 12, 8});
    int i = 0;
    for (auto _ : state) {
        const float a = float(i++ / 50) * 0.7f; // new heading every second
        character.SetWalkVelocity({4 * glm::cos(a), 0, 4 * glm::sin(a)});
        if (i % 37 == 0) character.Jump(5.0f);
        character.Update(pf::kFixedTimeStep);
        // Stay on the 3x3 chunks around the origin chunk.
        const glm::vec3 feet = character.FeetPosition();
        if (glm::abs(feet.x - 8) > 20 || glm::abs(feet.z - 8) > 20 || feet.y < 0) character.Teleport({8, 12, 8});
    }
}
BENCHMARK(BM_CharacterUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
