#pragma once
// An engine holding just the block registry and the world, as the play scene makes
// them: the world generates itself on the first frame. For the programs that make or
// read worlds without playing (the world tool, the host).
#include "platform/engine/Engine.h"
#include "world/G_MapData.h"
#include "world/G_World.h"

struct WorldScene {
    pf::Engine engine;
    G_World* world = nullptr;

    explicit WorldScene(bool trees = true) {
        engine.RegisterScene("world", [trees](pf::Engine& e) {
            e.CreateObject("MapData")->AddComponent<G_MapData>();
            e.CreateObject("World")->AddComponent<G_World>([trees](G_World& w) { w._CreateTree = trees; });
        });
        engine.LoadScene("world");
        engine.Step(0.0f);
        world = G_World::Ins();
    }
};
