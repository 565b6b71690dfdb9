// The play scene's enemies: the hopping cube creature, its spawner and the boss.
#include "scenes/SceneEnemies.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include "scenes/SceneItems.h"
#include "combat/Boss000AI.h"
#include "combat/DeleteBulletDecalsOnTime.h"
#include "combat/Enemy000AI.h"
#include "combat/ReSpon.h"
#include "combat/SpawnEnemy.h"
#include "combat/TransSendDamageMessage.h"
#include "platform/engine/Engine.h"
#include "platform/fps/CharacterMotor.h"
#include "platform/fps/FPBoxModel.h"
#include "platform/fps/FPParticleBurst.h"
#include "platform/fps/FPProjectile.h"
#include "platform/fps/FPTurret.h"
#include "platform/physics/Colliders.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/G_World.h"

namespace {

using pf::FPBoxModel;

constexpr int kDebrisLayer = 29;  // shots, decals and bursts: nobody collides with them

struct Box {
    glm::vec3 center;
    glm::vec3 size;
};

// Several boxes as one mesh, for one material slot of a renderer.
std::shared_ptr<pf::Mesh> Boxes(std::initializer_list<Box> boxes) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> t;
    std::vector<int32_t> tri;
    for (const Box& b : boxes) {
        auto m = FPBoxModel::BoxMesh(b.center, b.size);
        const int32_t base = int32_t(v.size());
        v.insert(v.end(), m->vertices().begin(), m->vertices().end());
        t.insert(t.end(), m->uv().begin(), m->uv().end());
        for (int32_t i : m->triangles()) tri.push_back(base + i);
    }
    auto mesh = std::make_shared<pf::Mesh>();
    mesh->SetVertices(v);
    mesh->SetUV(t);
    mesh->SetTriangles(tri);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// --- the cube creature ------------------------------------------------------------
// Authored at 100 units a world unit around its middle: a 50-unit cube body on four
// stubby feet, two ear tufts, a face on +z (its forward). One renderer, one slot a
// colour, so the red flash and its undoing touch every part alike.

void AddCreatureModel(pf::GameObject& enemy) {
    const auto body = Boxes({{{0, 3, 0}, {50, 40, 50}}, {{-14, 27, -4}, {10, 8, 10}}, {{14, 27, -4}, {10, 8, 10}}});
    const auto eyes = Boxes({{{-11, 9, 25.5f}, {8, 12, 1}}, {{11, 9, 25.5f}, {8, 12, 1}}, {{0, -1, 25.5f}, {8, 3, 1}}});
    const auto shine = Boxes({{{-9.5f, 12, 26.2f}, {3, 3, 0.4f}}, {{12.5f, 12, 26.2f}, {3, 3, 0.4f}}});
    const auto cheeks = Boxes({{{-19, 0, 25.3f}, {8, 4, 0.6f}}, {{19, 0, 25.3f}, {8, 4, 0.6f}}});
    const auto feet = Boxes({{{-14, -21, 12}, {12, 8, 14}},
                             {{14, -21, 12}, {12, 8, 14}},
                             {{-14, -21, -12}, {12, 8, 14}},
                             {{14, -21, -12}, {12, 8, 14}}});
    enemy.AddComponent<pf::MeshFilter>([&](pf::MeshFilter& f) { f.sharedMesh = body; });
    enemy.AddComponent<pf::MeshRenderer>([&](pf::MeshRenderer& r) {
        r.sharedMaterials = {
            FPBoxModel::Colored({0.72f, 0.62f, 0.96f, 1.0f}),  // body: lavender
            FPBoxModel::Colored({0.12f, 0.10f, 0.16f, 1.0f}),  // eyes and mouth
            FPBoxModel::Colored({1.0f, 1.0f, 1.0f, 1.0f}),     // the shine in the eyes
            FPBoxModel::Colored({1.0f, 0.56f, 0.66f, 1.0f}),   // cheeks
            FPBoxModel::Colored({0.46f, 0.38f, 0.72f, 1.0f}),  // feet
        };
        r.parts = {nullptr, eyes, shine, cheeks, feet};
    });
}

// --- the boss ---------------------------------------------------------------------

pf::GameObject* MakeBossShot(pf::Engine& e) {
    pf::GameObject* t = e.CreateTemplate("BossShot");
    t->layer = kDebrisLayer;
    t->AddComponent<pf::FPProjectile>([](pf::FPProjectile& p) {
        p.radius = 0.1f;
        p.hitMask &= ~pf::LayerBit(kEnemyHitLayer);  // no marks on the creatures or the boss itself
    });
    auto glow = FPBoxModel::Colored({1.0f, 0.55f, 0.15f, 1.0f}, pf::Shading::Unlit);
    FPBoxModel::AddBox(*t, "Glow", {0, 0, 0}, {0.18f, 0.18f, 0.18f}, glow);
    return t;
}

pf::GameObject* MakeBulletDecal(pf::Engine& e) {
    pf::GameObject* t = e.CreateTemplate("BulletDecal");
    t->layer = kDebrisLayer;
    // Thin along its forward axis, which the shot points into the surface.
    auto scorch = FPBoxModel::Colored({0.08f, 0.06f, 0.05f, 0.85f}, pf::Shading::Overlay);
    FPBoxModel::AddBox(*t, "Mark", {0, 0, 0}, {0.22f, 0.22f, 0.01f}, scorch);
    t->AddComponent<DeleteBulletDecalsOnTime>([](DeleteBulletDecalsOnTime& d) { d._DeleteTime = 6.0f; });
    return t;
}

} // namespace

pf::GameObject* MakeBossBurst(pf::Engine& e) {
    pf::GameObject* t = e.CreateTemplate("BossBurst");
    t->layer = kDebrisLayer;
    t->AddComponent<pf::FPParticleBurst>([](pf::FPParticleBurst& b) {
        b.count = 28;
        b.size = 0.18f;
        b.minSpeed = 1.5f;
        b.maxSpeed = 4.5f;
        b.spread = 1.6f;
        b.gravity = 6.0f;
        b.lifetime = 1.6f;
        b.color = {0.95f, 0.55f, 0.2f, 1.0f};
    });
    return t;
}

namespace {

// A hit part: a collider the claws find, passing its hits on to `target` below it.
pf::GameObject* MakeHitPart(pf::Engine& e, pf::GameObject& parent, const char* name, glm::vec3 at, glm::vec3 size,
                            const char* target) {
    pf::GameObject* part = e.CreateObject(name, &parent);
    part->layer = kEnemyHitLayer;
    part->transform().localPosition = at;
    part->AddComponent<pf::BoxCollider>([&](pf::BoxCollider& c) { c.size = size; });
    part->AddComponent<TransSendDamageMessage>([&](TransSendDamageMessage& r) { r._targetName = target; });
    return part;
}

// The guardian's upper body: torso, head with glowing eyes, arms and the cannon it
// aims with. Its object turns toward the player as a whole.
void AddGuardianModel(pf::GameObject& g) {
    auto iron = FPBoxModel::Colored({0.62f, 0.64f, 0.68f, 1.0f});
    auto dark = FPBoxModel::Colored({0.36f, 0.38f, 0.42f, 1.0f});
    auto rust = FPBoxModel::Colored({0.55f, 0.32f, 0.18f, 1.0f});
    auto eye = FPBoxModel::Colored({0.3f, 1.0f, 0.95f, 1.0f}, pf::Shading::Unlit);
    FPBoxModel::AddBox(g, "Torso", {0.0f, -0.3f, 0.0f}, {1.6f, 1.2f, 1.0f}, iron);
    FPBoxModel::AddBox(g, "Belt", {0.0f, -0.8f, 0.0f}, {1.7f, 0.2f, 1.1f}, rust);
    FPBoxModel::AddBox(g, "Head", {0.0f, 0.6f, 0.0f}, {0.9f, 0.6f, 0.8f}, dark);
    FPBoxModel::AddBox(g, "EyeL", {-0.2f, 0.65f, 0.41f}, {0.18f, 0.1f, 0.04f}, eye);
    FPBoxModel::AddBox(g, "EyeR", {0.2f, 0.65f, 0.41f}, {0.18f, 0.1f, 0.04f}, eye);
    FPBoxModel::AddBox(g, "ArmL", {-1.0f, -0.4f, 0.0f}, {0.35f, 1.1f, 0.45f}, dark);
    FPBoxModel::AddBox(g, "ArmR", {1.0f, -0.4f, 0.0f}, {0.35f, 1.1f, 0.45f}, dark);
    FPBoxModel::AddBox(g, "Cannon", {0.0f, -0.2f, 0.8f}, {0.3f, 0.3f, 0.6f}, rust);
    FPBoxModel::AddBox(g, "Muzzle", {0.0f, -0.2f, 1.12f}, {0.2f, 0.2f, 0.04f}, eye);
}

void AddLegsModel(pf::GameObject& legs) {
    auto dark = FPBoxModel::Colored({0.36f, 0.38f, 0.42f, 1.0f});
    FPBoxModel::AddBox(legs, "LegL", {-0.45f, 0.0f, 0.0f}, {0.45f, 0.9f, 0.6f}, dark);
    FPBoxModel::AddBox(legs, "LegR", {0.45f, 0.0f, 0.0f}, {0.45f, 0.9f, 0.6f}, dark);
}

// The items' drop, kept from falling out of the world for good.
pf::GameObject* MakeMeatDropTemplate(pf::Engine& e) {
    pf::GameObject* t = MakeDropItemTemplate(e);
    t->name = "MeatDrop";
    t->AddComponent<ReSpon>();
    return t;
}

} // namespace

pf::GameObject* MakeEnemyTemplate(pf::Engine& e, pf::GameObject* drop) {
    pf::GameObject* t = e.CreateTemplate("Enemy000");
    t->layer = kEnemyHitLayer;
    t->transform().localScale = glm::vec3(Enemy000AI::kScale);
    // The motor first: it carries out the wishes of the creature's previous frame,
    // so a hit's hop starts before the creature looks at the ground again.
    t->AddComponent<pf::CharacterMotor>([](pf::CharacterMotor& m) {
        m.radius = 0.25f;
        m.height = 0.5f;
        m.feetOffset = 0.25f;  // the model is built around its middle
        m.movement.maxSpeed = 2.0f;
        m.movement.gravity = 20.0f;
        m.jumping.baseHeight = Enemy000AI::kJumpHeight;
        m.collisionMask &= ~pf::LayerBit(kEnemyHitLayer);
    });
    t->AddComponent<Enemy000AI>([&](Enemy000AI& a) { a._dropItemTemplate = drop; });
    AddCreatureModel(*t);
    t->AddComponent<pf::BoxCollider>([](pf::BoxCollider& c) { c.size = {50.0f, 50.0f, 50.0f}; });
    t->AddComponent<ReSpon>();
    return t;
}

pf::GameObject* BuildEnemySpawner(pf::Engine& e, pf::GameObject* enemyTemplate) {
    pf::GameObject* spawner = e.CreateObject("EnemySpawner");
    spawner->AddComponent<SpawnEnemy>([&](SpawnEnemy& s) { s._enemyTemplate = enemyTemplate; });
    return spawner;
}

pf::GameObject* MakeShownEnemyTemplate(pf::Engine& e) {
    pf::GameObject* t = e.CreateTemplate("Enemy000");
    t->layer = kEnemyHitLayer;
    t->transform().localScale = glm::vec3(Enemy000AI::kScale);
    AddCreatureModel(*t);
    t->AddComponent<pf::BoxCollider>([](pf::BoxCollider& c) { c.size = {50.0f, 50.0f, 50.0f}; });
    return t;
}

glm::vec3 BossFloor() { return G_World::kMapPartCenter - glm::vec3(0.0f, 0.5f, 0.0f); }

pf::GameObject* BuildBoss(pf::Engine& e, glm::vec3 floor, bool shown) {
    pf::GameObject* root = e.CreateObject("Boss");
    root->transform().localPosition = floor;
    // Legs that stay behind when the guardian falls; hitting them hurts it too.
    pf::GameObject* legs = MakeHitPart(e, *root, "BossLegs", {0.0f, 0.45f, 0.0f}, {1.4f, 0.9f, 0.7f}, "Boss000");
    AddLegsModel(*legs);

    pf::GameObject* guardian = e.CreateObject("Boss000", legs);
    guardian->layer = kEnemyHitLayer;
    guardian->transform().localPosition = {0.0f, 1.35f, 0.0f};  // torso and head: 1.8 high above the legs
    AddGuardianModel(*guardian);
    // Its own hull takes hits directly and goes with it when it falls.
    guardian->AddComponent<pf::BoxCollider>([](pf::BoxCollider& c) { c.size = {1.6f, 1.8f, 1.0f}; });
    pf::GameObject* shot = MakeBossShot(e);
    pf::GameObject* decal = MakeBulletDecal(e);
    guardian->AddComponent<pf::FPTurret>([&](pf::FPTurret& t) {
        t.range = 14.0f;
        t.turnSpeed = 60.0f;
        t.aimTolerance = 6.0f;
        t.fireInterval = 2.0f;
        t.muzzleDistance = 1.3f;  // clear of its own hull and cannon
        t.projectileSpeed = 5.0f;
        t.projectileDamage = 10.0f;
        t.projectileTemplate = shot;
        t.decalTemplate = decal;
        if (shown) t.range = 0.0f;  // the host's guardian: it turns as the host says
        // Its own hull must not hide the player standing behind it.
        t.sightMask &= ~pf::LayerBit(kEnemyHitLayer);
    });
    if (shown) return guardian;
    pf::GameObject* burst = MakeBossBurst(e);
    guardian->AddComponent<Boss000AI>([&](Boss000AI& b) {
        b.maxHealth = b.currentHealth = 50.0f;  // ten strikes of the claws
        b.minDeathDelay = 1.0f;
        b.maxDeathDelay = 2.0f;
        b.deathSpawnObjects = {burst};
    });
    return guardian;
}

void BuildEnemies(pf::Engine& e) {
    pf::GameObject* drop = MakeMeatDropTemplate(e);
    BuildEnemySpawner(e, MakeEnemyTemplate(e, drop));
    // The shrine's iron floor is the layer of cells just below its centre cell.
    BuildBoss(e, BossFloor());
    if (pf::GameObject* player = e.FindWithTag("Player")) player->AddComponent<ReSpon>();
}
