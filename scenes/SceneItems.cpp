/*
 * Builds the block-breaking side of the play scene in code. AddItemsToPlayScene first makes the
 * crack and drop templates, then hands them to a BlockDamageHandler on the world object and gives
 * the player its G_PlyaerData. Both templates are cubes centred on their own origin, so whoever
 * places one gives the position of its centre.
 */
#include "scenes/SceneItems.h"

#include "art/GameAssets.h"
#include "combat/ReSpon.h"
#include "items/BlockDamageHandler.h"
#include "items/DropItemPickup.h"
#include "items/G_PlyaerData.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/SetUV.h"

pf::GameObject* MakeCrackTemplate(pf::Engine& e, int stage) {
    GameAssets& a = GameAssets::Get();
    pf::GameObject* t = e.CreateTemplate("Crack" + std::to_string(stage));
    // Half of 1.002 is 0.501, so each face stands 0.001 outside a cell of edge 1.
    const glm::vec3 half(kCrackSize * 0.5f);
    t->AddComponent<pf::MeshFilter>([&](pf::MeshFilter& f) { f.SetMesh(MakeBoxMesh(-half, half)); });
    // at() checks the range: a stage without a material throws here, and a negative one becomes a
    // huge index and throws too.
    t->AddComponent<pf::MeshRenderer>(
        [&](pf::MeshRenderer& r) { r.sharedMaterials = {a.crackMaterials.at(size_t(stage))}; });
    return t;
}

pf::GameObject* MakeDropItemTemplate(pf::Engine& e) {
    GameAssets& a = GameAssets::Get();
    pf::GameObject* t = e.CreateTemplate("DropItem");
    t->layer = kPickupLayer;
    const glm::vec3 half(kDropItemSize * 0.5f);
    // uv 0..1 on every face: SetUV maps each face onto the item's tile.
    t->AddComponent<pf::MeshFilter>([&](pf::MeshFilter& f) { f.SetMesh(MakeBoxMesh(-half, half)); });
    // A drop may be leaves: alpha-tested.
    t->AddComponent<pf::MeshRenderer>([&](pf::MeshRenderer& r) { r.sharedMaterials = {a.cutoutMaterial}; });
    // The collider takes the full edge, 0.25, while the mesh above takes its corners at -0.125 and
    // 0.125; both describe the same cube.
    t->AddComponent<pf::BoxCollider>([&](pf::BoxCollider& c) { c.size = glm::vec3(kDropItemSize); });
    t->AddComponent<pf::Rigidbody>([](pf::Rigidbody& b) {
        b.mass = 0.2f;
        b.friction = 0.8f;
        b.angularDrag = 0.5f;  // settles instead of rolling along a slope
    });
    t->AddComponent<SetUV>();
    t->AddComponent<DropItemPickup>();
    t->AddComponent<ReSpon>();  // a drop that falls out of the world comes back
    return t;
}

void AddItemsToPlayScene(pf::Engine& e, pf::GameObject& world, pf::GameObject& player) {
    std::vector<const pf::GameObject*> cracks;
    // Pushed in stage order, so the index in the list equals the stage number.
    for (int stage = 0; stage < 3; ++stage) cracks.push_back(MakeCrackTemplate(e, stage));
    const pf::GameObject* drop = MakeDropItemTemplate(e);
    world.AddComponent<BlockDamageHandler>([&](BlockDamageHandler& h) {
        h._crack = cracks;
        h._dropItemTemplate = drop;
    });
    player.AddComponent<G_PlyaerData>();
}
