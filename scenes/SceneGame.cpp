// "scene_game": the block world with its streaming, edits and boundary wall.
#include "scenes/FlowScenes.h"
#include "art/GameAssets.h"
#include "scenes/PlayerSpawn.h"
#include "scenes/SceneHud.h"
#include "scenes/SceneInventory.h"
#include "scenes/SceneItems.h"
#include "scenes/SceneNetPlay.h"
#include "scenes/SceneEnemies.h"
#include "scenes/ScenePlayer.h"
#include "scenes/Scenes.h"
#include "flow/GameScenes.h"
#include "flow/config/ViewSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Colliders.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/KeyValueStore.h"
#include "world/Chunk.h"
#include "world/ChunkCulling.h"
#include "world/EndWallBoxSetting.h"
#include "world/G_MapData.h"
#include "world/G_ModifyTerrain.h"
#include "world/G_World.h"
#include "world/TerrainDamageRelay.h"

namespace {

constexpr int kTerrainLayer = 10;

pf::GameObject* MakeChunkTemplate(pf::Engine& e) {
    GameAssets& a = GameAssets::Get();
    pf::GameObject* t = e.CreateTemplate("Chunk");
    t->layer = kTerrainLayer;
    t->AddComponent<pf::MeshFilter>();
    // Submesh 0 the solid blocks, submesh 1 the leaves (see Chunk).
    t->AddComponent<pf::MeshRenderer>(
        [&](pf::MeshRenderer& r) { r.sharedMaterials = {a.blockMaterial, a.cutoutMaterial}; });
    t->AddComponent<pf::MeshCollider>();
    t->AddComponent<Chunk>();
    // The claws' "Damage" on a chunk goes on to the terrain editor.
    t->AddComponent<TerrainDamageRelay>();
    return t;
}

void MakeWallBox(pf::Engine& e) {
    GameAssets& a = GameAssets::Get();
    pf::GameObject* wall = e.CreateObject("EndWallBox");
    // Authored as a 128-unit box; the setting scales it to the world. Cells are
    // centred on whole numbers, so the box starts half a cell below and before 0.
    // No lid: the sky stays open above the world.
    wall->transform().localPosition = {-0.5f, -0.5f, -0.5f};
    wall->AddComponent<pf::MeshFilter>(
        [](pf::MeshFilter& f) { f.SetMesh(MakeBoxMesh({0, 0, 0}, {128, 128, 128}, true, true)); });
    wall->AddComponent<pf::MeshRenderer>([&](pf::MeshRenderer& r) { r.sharedMaterials = {a.wallMaterial}; });
    wall->AddComponent<pf::MeshCollider>();
    wall->AddComponent<EndWallBoxSetting>();
}

} // namespace

void scene_game::Build(pf::Engine& e) {
    pf::GameObject* world = e.CreateObject("World");
    world->AddComponent<G_MapData>();
    G_World* gw = world->AddComponent<G_World>();
    world->AddComponent<ChunkCulling>();
    gw->_chunk = MakeChunkTemplate(e);
    // The player's view settings: the streaming band, the fog and the 3D resolution.
    const ViewSettings view = ViewSettings::Load(pf::KeyValueStore::Default());
    view.ApplyTo(*world->AddComponent<G_ModifyTerrain>());
    pf::Log::Info("view distance: " + std::to_string(int(view.distance)) + " units");
    if (pf::RenderSystem* render = pf::RenderSystem::Current()) view.ApplyTo(*render);
    MakeWallBox(e);

    // The world is generated when it starts; the spawn puts the player on it then.
    pf::GameObject* player = BuildPlayer(e, {64.0f, 40.0f, 40.0f});
    if (!AddNetPlay(e, *world)) player->AddComponent<PlayerSpawn>([](PlayerSpawn& p) { p.column = {64, 40}; });
    AddItemsToPlayScene(e, *world, *player);
    BuildInventoryWindow(e);
    if (!BuildHostsEnemies(e)) BuildEnemies(e);
    BuildStage(e);
    BuildGameWindows(e);
    BuildPlayHud(e);
    BuildSaveMark(e);
}

void RegisterScenes(pf::Engine& engine) {
    engine.RegisterScene(std::string(GameScenes::kGame), scene_game::Build);
    engine.RegisterScene(std::string(GameScenes::kMainMenu), scene_mainmenu::Build);
    engine.RegisterScene(std::string(GameScenes::kNewLoad), scene_new_load::Build);
    engine.RegisterScene(std::string(GameScenes::kEventOp), scene_event_op::Build);
    engine.RegisterScene(std::string(GameScenes::kMapSelect), scene_map_select::Build);
    engine.RegisterScene(std::string(GameScenes::kEnding), scene_ending::Build);
    engine.RegisterScene(std::string(GameScenes::kCredit), scene_credit::Build);
}
