// The player's share of a frame: input, event bus, controller over the physics,
// camera, weapons and crosshair, with the player walking, running and swinging on
// a flat floor. The whole player should cost well under a tenth of a millisecond.
#include <benchmark/benchmark.h>

#include "scenes/ScenePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPBoxModel.h"
#include "platform/fps/FPController.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshFilter.h"

namespace {

pf::InputEvent KeyDown(pf::Key key) { return pf::InputEvent::KeyChange(key, true); }

void BM_PlayerFrame(benchmark::State& state) {
    pf::Log::SetEcho(false);
    pf::InputSystem input;
    pf::PhysicsSystem physics;
    pf::Engine engine;
    engine.AddSystem(&physics);
    engine.RegisterScene("bench", [](pf::Engine& e) {
        pf::GameObject* floor = e.CreateObject("Floor");
        floor->layer = 10;
        auto mesh = pf::FPBoxModel::BoxMesh({0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
        floor->AddComponent<pf::MeshFilter>([&](pf::MeshFilter& f) { f.SetMesh(mesh); });
        floor->AddComponent<pf::MeshCollider>([&](pf::MeshCollider& c) { c.SetMesh(mesh); });
        BuildPlayer(e, {0.0f, 0.0f, 0.0f});
    });
    engine.LoadScene("bench");
    input.setCursorLocked(true);
    input.NewFrame();
    for (pf::Key k : {pf::Key::W, pf::Key::LeftShift}) input.HandleEvent(KeyDown(k));
    input.HandleEvent(pf::InputEvent::PointerPress(pf::kPointerLeft, true, 0, 0));
    auto* controller = engine.FindWithTag("Player")->GetComponent<pf::FPController>();
    int frame = 0;
    for (auto _ : state) {
        input.NewFrame();
        // Back to the middle now and then, so the player never runs off the floor.
        if (++frame % 1000 == 0) controller->Teleport({0.0f, 0.0f, 0.0f});
        engine.Step(0.02f);
    }
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
