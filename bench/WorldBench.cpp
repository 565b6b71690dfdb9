// World creation as the play scene's start runs it, and the terrain part of it alone.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "world/ChunkFaceCount.h"
#include "world/G_MapData.h"
#include "world/G_World.h"

namespace {

// A scene holding the registry and the world; the world is not started, so each
// iteration below is the only creation that runs.
struct WorldScene {
    pf::Engine engine;
    G_World* world = nullptr;

    WorldScene() {
        pf::Log::SetEcho(false);
        pf::Random::Seed(7);
        engine.RegisterScene("world", [this](pf::Engine& e) {
            pf::GameObject* o = e.CreateObject("World");
            o->AddComponent<G_MapData>();
            world = o->AddComponent<G_World>();
        });
        engine.LoadScene("world");
    }
};

void BM_WorldCreate(benchmark::State& state) {
    WorldScene scene;
    for (auto _ : state) {
        scene.world->creatNewWorld();
        benchmark::DoNotOptimize(scene.world->_data.cells.data());
    }
    pf::Log::Clear();
}
BENCHMARK(BM_WorldCreate)->Unit(benchmark::kMillisecond);

void BM_TerrainOnly(benchmark::State& state) {
    WorldScene scene;
    G_World& w = *scene.world;
    for (auto _ : state) {
        w._data.reset(w._worldX, w._worldY, w._worldZ);
        w.FillTerrain();
        benchmark::DoNotOptimize(w._data.cells.data());
    }
}
BENCHMARK(BM_TerrainOnly)->Unit(benchmark::kMillisecond);

// The world tool's stats: every chunk of a world meshed and its faces counted, a
// row of columns at a time, at the usual chunk size and the smallest (16 times the
// chunks). A 256 x 64 x 256 world, a sixty-fourth of the largest legal one: the
// time scales with the cells, and the memory stays that of one row of chunks.
void BM_ChunkFaceCount(benchmark::State& state) {
    pf::Log::SetEcho(false);
    pf::Random::Seed(7);
    const int chunk = int(state.range(0));
    pf::Engine engine;
    G_World* world = nullptr;
    engine.RegisterScene("world", [&world, chunk](pf::Engine& e) {
        pf::GameObject* o = e.CreateObject("World");
        o->AddComponent<G_MapData>();
        world = o->AddComponent<G_World>([chunk](G_World& w) {
            w._worldX = w._worldZ = 256;
            w._worldY = 64;
            w._chunkSize = chunk;
            w._CreateTree = false;
        });
    });
    engine.LoadScene("world");
    engine.Step(0.0f);  // creates the world
    size_t chunks = 0;
    for (auto _ : state) {
        const std::vector<int32_t> faces = ChunkFaceCount::Count(engine, *world);
        chunks += faces.size();
        benchmark::DoNotOptimize(faces.data());
    }
    state.counters["chunks/s"] = benchmark::Counter(double(chunks), benchmark::Counter::kIsRate);
    pf::Log::Clear();
}
BENCHMARK(BM_ChunkFaceCount)->Arg(16)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
