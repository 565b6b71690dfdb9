// Chunk meshing, streaming of the whole world and one edit made visible.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchWorld.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "world/Chunk.h"
#include "world/G_MapData.h"
#include "world/G_ModifyTerrain.h"
#include "world/G_World.h"

namespace {

// Meshing alone (no physics system, so no collider): the chunk holding the surface
// under the world's middle, with trees around it.
void BM_ChunkRebuildTypical(benchmark::State& state) {
    BenchWorld b({});
    Chunk* c = b.Column(4, 4, 0);
    for (auto _ : state) {
        c->GenerateMesh();
        benchmark::DoNotOptimize(c->mesh->vertexCount());
    }
    state.counters["faces"] = double(c->mesh->vertexCount() / 4);
}
BENCHMARK(BM_ChunkRebuildTypical)->Unit(benchmark::kMicrosecond);

// Every other cell solid: the most faces a chunk can show.
void BM_ChunkRebuildWorst(benchmark::State& state) {
    BenchWorld b({});
    for (int x = 16; x < 32; ++x)
        for (int y = 0; y < 16; ++y)
            for (int z = 16; z < 32; ++z) b.world->_data.at(x, y, z) = uint8_t(((x + y + z) & 1) ? 2 : 0);
    Chunk* c = b.Column(1, 1, 0);
    for (auto _ : state) {
        c->GenerateMesh();
        benchmark::DoNotOptimize(c->mesh->vertexCount());
    }
    state.counters["faces"] = double(c->mesh->vertexCount() / 4);
    state.counters["faces_per_s"] = benchmark::Counter(double(c->mesh->vertexCount() / 4) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChunkRebuildWorst)->Unit(benchmark::kMicrosecond);

// All 128 chunks of the default world rebuilt.
void BM_AllChunks(benchmark::State& state) {
    BenchWorld b({});
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z) b.world->GenColumn(x, z);
    b.engine.Step(0.0f);
    int faces = 0;
    for (auto _ : state) {
        faces = 0;
        for (Chunk* c : b.world->_chunks.cells) {
            c->GenerateMesh();
            faces += c->mesh->vertexCount() / 4;
        }
    }
    state.counters["faces"] = faces;
}
BENCHMARK(BM_AllChunks)->Unit(benchmark::kMillisecond);

// One edit until it can be seen and walked on: the grid write, the chunk's rebuild
// in the late pass, the GPU upload and the collider.
void BM_EditToVisible(benchmark::State& state) {
    pf::Window window;
    pf::WindowOptions opts;
    opts.headless = true;
    opts.width = 320;
    opts.height = 240;
    std::string err;
    if (!window.Create(opts, &err)) {
        state.SkipWithError(("no GL context: " + err).c_str());
        return;
    }
    BenchWorld b({.physics = true});
    Chunk* c = b.Column(4, 4, 0);
    int top = b.world->getHight(70, 70) - 1;
    uint8_t id = 0;
    for (auto _ : state) {
        id = b.terrain->SetBlockAt(70, top, 70, id);  // toggles the top cell
        b.engine.Step(0.0f);                          // late pass: rebuild + collider
        benchmark::DoNotOptimize(c->mesh->Upload());  // what the renderer does next
    }
}
BENCHMARK(BM_EditToVisible)->Unit(benchmark::kMicrosecond);

} // namespace
