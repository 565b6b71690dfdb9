#pragma once
// The play scene's world for the benchmarks, without its streaming: chunks come by
// hand (`Column`, or `GenerateAll` for the whole seed's world). Colliders cost only
// with a physics system; the culling component only where the visibility pass is
// measured.
#include <cstdint>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/Chunk.h"
#include "world/ChunkCulling.h"
#include "world/G_MapData.h"
#include "world/G_ModifyTerrain.h"
#include "world/G_World.h"

struct BenchWorld {
    struct Parts {
        uint32_t seed = 7;  // the same trees on every run
        bool physics = false;
        bool culling = false;
    };

    pf::Engine engine;
    std::unique_ptr<pf::PhysicsSystem> physics;
    G_World* world = nullptr;
    G_ModifyTerrain* terrain = nullptr;
    ChunkCulling* culling = nullptr;

    explicit BenchWorld(Parts parts) {
        pf::Log::SetEcho(false);
        pf::Random::Seed(parts.seed);
        if (parts.physics) {
            physics = std::make_unique<pf::PhysicsSystem>();
            engine.AddSystem(physics.get());
        }
        engine.RegisterScene("bench", [this, parts](pf::Engine& e) {
            pf::GameObject* w = e.CreateObject("World");
            w->AddComponent<G_MapData>();
            world = w->AddComponent<G_World>();
            if (parts.culling) culling = w->AddComponent<ChunkCulling>();
            pf::GameObject* t = e.CreateTemplate("Chunk");
            t->layer = 10;
            t->AddComponent<pf::MeshFilter>();
            t->AddComponent<pf::MeshCollider>();
            t->AddComponent<pf::MeshRenderer>();
            t->AddComponent<Chunk>();
            world->_chunk = t;
            terrain = w->AddComponent<G_ModifyTerrain>();
        });
        engine.LoadScene("bench");
        terrain->setEnabled(false);
        engine.Step(0.0f);
    }
    Chunk* Column(int x, int z, int y) {
        world->GenColumn(x, z);
        engine.Step(0.0f);
        return world->_chunks.at(x, y, z);
    }
    void GenerateAll() {
        for (int x = 0; x < world->_chunks.sizeX; ++x)
            for (int z = 0; z < world->_chunks.sizeZ; ++z) world->GenColumn(x, z);
        engine.Step(0.0f);
    }
};
