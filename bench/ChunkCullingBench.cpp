// What leaving unseen chunks out costs a frame: the visibility pass over the whole
// seed's world (128 chunks), from the play scene's spawn and from a cave dug under
// it, with the links of every chunk known (a frame with no edit) and worked out
// again for all of them (a frame after the whole world was rebuilt). Counters: the
// chunks hidden and out of view. Also what picking the runs of the drawn chunks
// the eye sees the front of costs a frame (the renderer's loop, without GL).
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/Chunk.h"
#include "world/ChunkCulling.h"
#include "world/G_MapData.h"
#include "world/G_ModifyTerrain.h"
#include "world/G_World.h"

namespace {

struct CullingWorld : BenchWorld {
    CullingWorld() : BenchWorld({.seed = 1, .culling = true}) { GenerateAll(); }
    // The play scene's view from `eye`, turned as a script's `look YAW 0` turns it.
    glm::mat4 View(glm::vec3 eye, float yaw) const {
        pf::Camera lens;
        return lens.Projection(1280, 720) * pf::Camera::View(eye, pf::EulerToQuat({0.0f, yaw, 0.0f}));
    }
};

void Run(benchmark::State& state, bool cave, bool relink) {
    CullingWorld w;
    glm::vec3 eye(61.0f, 19.6f, 35.0f);
    float yaw = 240.0f;
    if (cave) {
        for (int x = 20; x <= 60; ++x)
            for (int y = 3; y <= 6; ++y)
                for (int z = 40; z <= 44; ++z) w.terrain->SetBlockAt(x, y, z, 0);
        w.engine.Step(0.0f);
        eye = {22.0f, 5.0f, 42.0f};
        yaw = 90.0f;
    }
    const glm::mat4 view = w.View(eye, yaw);
    w.culling->Pass(view, eye);
    for (auto _ : state) {
        if (relink) {
            state.PauseTiming();
            for (Chunk* c : w.world->_chunks.cells)
                if (c && c->mesh) c->mesh->EditLists();  // counts as a rebuild; the lists stay
            state.ResumeTiming();
        }
        w.culling->Pass(view, eye);
    }
    state.counters["hidden"] = w.culling->counts().hidden;
    state.counters["outside"] = w.culling->counts().outside;
    state.counters["chunks"] = w.culling->counts().loaded;
}

void BM_ChunkCullingSpawn(benchmark::State& state) { Run(state, false, false); }
void BM_ChunkCullingCave(benchmark::State& state) { Run(state, true, false); }
void BM_ChunkCullingCaveRelinkAll(benchmark::State& state) { Run(state, true, true); }
void BM_FacingRunsPickAllChunks(benchmark::State& state) {
    CullingWorld w;
    const glm::vec3 eye(61.0f, 18.12f, 35.0f);
    int triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (Chunk* c : w.world->_chunks.cells) {
            if (!c || !c->drawnMesh()) continue;
            const glm::vec3 local = eye - glm::vec3(float(c->chunkX) - 0.5f, float(c->chunkY) + 0.5f, float(c->chunkZ) - 0.5f);
            for (const pf::Mesh::FacingRun& r : c->drawnMesh()->facingRuns())
                if (pf::Mesh::RunSeenFrom(r, local)) triangles += r.triangles;
        }
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = triangles;
}

BENCHMARK(BM_FacingRunsPickAllChunks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChunkCullingSpawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChunkCullingCave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChunkCullingCaveRelinkAll)->Unit(benchmark::kMicrosecond);

} // namespace
