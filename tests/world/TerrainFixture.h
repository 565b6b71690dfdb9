#pragma once
// A play-scene world without a window: the block registry, the world (terrain
// without trees), the terrain editing with its streaming, and real physics so the
// chunk colliders answer rays. The chunk template is the play scene's.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/Chunk.h"
#include "world/G_MapData.h"
#include "world/G_ModifyTerrain.h"
#include "world/G_World.h"

class TerrainFixture : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Log::SetEcho(false);
        pf::Log::Clear();
        engine.AddSystem(&physics);
        engine.RegisterScene("t", [this](pf::Engine& e) {
            pf::GameObject* w = e.CreateObject("World");
            w->AddComponent<G_MapData>();
            world = w->AddComponent<G_World>([](G_World& g) { g._CreateTree = false; });
            world->_chunk = MakeChunkTemplate(e);
            terrain = w->AddComponent<G_ModifyTerrain>();
            camera = e.CreateObject("Camera");
            camera->tag = "MainCamera";
            camera->transform().localPosition = cameraStart;
        });
        engine.LoadScene("t");
    }

    static pf::GameObject* MakeChunkTemplate(pf::Engine& e) {
        pf::GameObject* t = e.CreateTemplate("Chunk");
        t->layer = 10;
        t->AddComponent<pf::MeshFilter>();
        t->AddComponent<pf::MeshCollider>();
        t->AddComponent<Chunk>();
        return t;
    }

    // Replaces the whole grid with air (before any chunk is built, or rebuild after).
    void ClearWorld() { std::fill(world->_data.cells.begin(), world->_data.cells.end(), uint8_t(0)); }

    // A chunk object at chunk indices, built the way the streaming builds one.
    Chunk* BuildChunk(int cx, int cy, int cz) {
        world->GenColumn(cx, cz);
        engine.Step(0.0f);  // the copies start: each builds its mesh
        return world->_chunks.at(cx, cy, cz);
    }

    void StepFrames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }

    glm::vec3 cameraStart{64.0f, 40.0f, 64.0f};
    pf::Engine engine;
    pf::PhysicsSystem physics;
    G_World* world = nullptr;
    G_ModifyTerrain* terrain = nullptr;
    pf::GameObject* camera = nullptr;
};
