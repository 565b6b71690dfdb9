// World creation as the play scene's start runs it, and the terrain part of it alone.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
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

} // namespace
