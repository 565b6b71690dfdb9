// The enemies' share of a frame: the spawner keeping five cube creatures hopping
// around the player on a flat floor, each with its motor over the physics, and the
// boss turning to the player and firing. The whole of it should stay far below a
// tenth of a millisecond of game code plus the physics it drives.
#include <benchmark/benchmark.h>

#include "scenes/SceneEnemies.h"
#include "scenes/SceneItems.h"
#include "combat/SpawnEnemy.h"
#include "items/G_PlyaerData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/fps/FPBoxModel.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshFilter.h"
#include "world/G_World.h"

namespace {

void BM_EnemiesFrame(benchmark::State& state) {
    pf::Log::SetEcho(false);
    pf::Random::Seed(7);
    pf::PhysicsSystem physics;
    pf::Engine engine;
    engine.AddSystem(&physics);
    engine.RegisterScene("bench", [](pf::Engine& e) {
        pf::GameObject* floor = e.CreateObject("Floor");
        floor->layer = 10;
        auto mesh = pf::FPBoxModel::BoxMesh({16.0f, -0.5f, 16.0f}, {64.0f, 1.0f, 64.0f});
        floor->AddComponent<pf::MeshFilter>([&](pf::MeshFilter& f) { f.SetMesh(mesh); });
        floor->AddComponent<pf::MeshCollider>([&](pf::MeshCollider& c) { c.SetMesh(mesh); });
        pf::GameObject* world = e.CreateObject("World");
        world->AddComponent<G_World>([](G_World& g) {
            g._worldX = 32;
            g._worldY = 16;
            g._worldZ = 32;
            g._CreateTree = false;
        });
        pf::GameObject* player = e.CreateObject("Player");
        player->tag = "Player";
        player->transform().localPosition = {16.0f, 0.0f, 16.0f};
        player->AddComponent<G_PlyaerData>();
        BuildEnemySpawner(e, MakeEnemyTemplate(e, MakeDropItemTemplate(e)));
        BuildBoss(e, {16.0f, 0.0f, 24.0f});
    });
    engine.LoadScene("bench");
    engine.Step(0.0f);
    // A flat world under the spawner's columns too.
    G_World* world = engine.FindObjectOfType<G_World>();
    std::fill(world->_data.cells.begin(), world->_data.cells.end(), uint8_t(0));
    for (int x = 0; x < 32; ++x)
        for (int z = 0; z < 32; ++z) world->_data.at(x, 0, z) = 1;
    for (int i = 0; i < 1200; ++i) engine.Step(0.02f);  // five creatures about
    const int enemies = engine.FindObjectOfType<SpawnEnemy>()->transform().childCount();
    for (auto _ : state) engine.Step(0.02f);
    state.counters["enemies"] = enemies;
}
BENCHMARK(BM_EnemiesFrame)->Unit(benchmark::kMicrosecond);

} // namespace
