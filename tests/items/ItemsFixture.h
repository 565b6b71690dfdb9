#pragma once
// The items side of a play scene without a window: the world (terrain without
// trees) with its editor, and on it the block damage with the play scene's crack
// and drop templates; a player object with the inventory; real physics so drops
// fall onto the chunk colliders. With `buildWindow` set before SetUp, the
// inventory window of the play scene too.
//
// There is no camera, so the terrain editor's ray finds nothing: tests put the cell
// they strike into the editor's ray record of the frame themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "scenes/SceneInventory.h"
#include "scenes/SceneItems.h"
#include "core/G_GameState.h"
#include "items/BlockDamageHandler.h"
#include "items/DropItemPickup.h"
#include "items/G_DropItemUtil.h"
#include "items/G_PlyaerData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshFilter.h"
#include "sound/G_SoundManager.h"
#include "world/Chunk.h"
#include "world/G_MapData.h"
#include "world/G_ModifyTerrain.h"
#include "world/G_World.h"
#include "world/ItemEmpty.h"
#include "world/SetUV.h"
#include "world/TerrainDamageRelay.h"

class ItemsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Log::SetEcho(false);
        pf::Log::Clear();
        SetUV::_uvBackup.reset();  // the drops' model lends the pattern, not another test's
        G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
        engine.AddSystem(&physics);
        engine.RegisterScene("items", [this](pf::Engine& e) { Build(e); });
        engine.LoadScene("items");
        engine.Step(0.0f);  // the world generates, the inventory fills, columns are made
        engine.Step(0.0f);  // the chunks build their meshes and colliders
    }
    void TearDown() override {
        SetUV::_uvBackup.reset();
        G_GameState::Instance()._GAME_STATE = GAME_STATE::GAMEPLAY;
        pf::Log::SetEcho(true);
    }

    void Build(pf::Engine& e) {
        worldObject = e.CreateObject("World");
        worldObject->AddComponent<G_MapData>();
        world = worldObject->AddComponent<G_World>([](G_World& g) { g._CreateTree = false; });
        world->_chunk = MakeChunkTemplate(e);
        terrain = worldObject->AddComponent<G_ModifyTerrain>();
        player = e.CreateObject("AdvancedPlayer");
        player->tag = "Player";
        player->transform().localPosition = playerStart;
        AddItemsToPlayScene(e, *worldObject, *player);
        handler = worldObject->GetComponent<BlockDamageHandler>();
        inventory = player->GetComponent<G_PlyaerData>();
        if (buildWindow) window = BuildInventoryWindow(e);
    }

    static pf::GameObject* MakeChunkTemplate(pf::Engine& e) {
        pf::GameObject* t = e.CreateTemplate("Chunk");
        t->layer = 10;
        t->AddComponent<pf::MeshFilter>();
        t->AddComponent<pf::MeshCollider>();
        t->AddComponent<Chunk>();
        return t;
    }

    // One melee strike landing on `cell`, the way it reaches the terrain editor.
    void Strike(glm::ivec3 cell) {
        AimAt(cell);
        worldObject->SendMessage("Damage", 5.0f);
    }
    // As if this frame's camera ray had found `cell`.
    void AimAt(glm::ivec3 cell) {
        terrain->_RayWoldBlockRemovePos = glm::vec3(cell);
        terrain->_IsRacastHit = true;
        terrain->_rayFrame = engine.time().frameCount;
    }
    void Strikes(glm::ivec3 cell, int n) {
        for (int i = 0; i < n; ++i) Strike(cell);
    }
    // The topmost solid cell of a column.
    glm::ivec3 SurfaceCell(int x, int z) const { return {x, world->getHight(x, z) - 1, z}; }
    int BlockAt(glm::ivec3 c) const { return world->Block(c.x, c.y, c.z); }

    // The stages of the overlays shown, oldest first; checks each sits on `cell`.
    std::vector<std::string> Overlays(glm::ivec3 cell) const {
        std::vector<std::string> names;
        for (const auto& ref : handler->_addCracks) {
            pf::GameObject* o = ref.get();
            if (!o) continue;
            EXPECT_EQ(o->transform().position(), glm::vec3(cell)) << o->name;
            names.push_back(o->name);
        }
        return names;
    }
    std::vector<DropItemPickup*> Drops() const { return engine.FindObjectsOfType<DropItemPickup>(); }

    // A new item of a block kind, with a count.
    static std::shared_ptr<ItemBase> Item(uint8_t id, int count = 1) {
        auto item = G_MapData::Ins()->createItemFromID(id);
        item->_Count = count;
        return item;
    }
    // A drop without a body, so it stays exactly where it is put.
    pf::GameObject* StillDropTemplate() {
        if (!stillDrop_) {
            stillDrop_ = engine.CreateTemplate("StillDrop");
            stillDrop_->AddComponent<DropItemPickup>();
        }
        return stillDrop_;
    }
    // The sound manager with its own clips, on an audio system without a device.
    G_SoundManager* AddSoundManager() {
        pf::AudioOptions options;
        options.output = pf::AudioOutput::None;
        audio = std::make_unique<pf::AudioSystem>(options);
        return engine.CreateObject("SoundManager")->AddComponent<G_SoundManager>();
    }
    void StepFrames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }

    bool buildWindow = false;
    glm::vec3 playerStart{64.0f, 40.0f, 64.0f};
    std::unique_ptr<pf::AudioSystem> audio;  // before the engine: its objects go first
    pf::Engine engine;
    pf::PhysicsSystem physics;
    pf::GameObject* worldObject = nullptr;
    G_World* world = nullptr;
    G_ModifyTerrain* terrain = nullptr;
    BlockDamageHandler* handler = nullptr;
    pf::GameObject* player = nullptr;
    G_PlyaerData* inventory = nullptr;
    pf::GameObject* window = nullptr;

private:
    pf::GameObject* stillDrop_ = nullptr;
};
