/*
 * Mirrors a ClientWorld into scene objects and reads the screen back for name labels and
 * sightings. Sync compares the world with maps keyed by the host's ids: entries the world no
 * longer lists are destroyed, new ones built, the rest updated. Cracks arrive one by one through
 * ShowCrack and leave by age, and the inventory is written slot by slot against the last copy
 * shown. The boss is the scene's own object, so it is moved and woken here but not created or
 * destroyed. DrawNames and Sightings work from the bodies the last Sync left.
 */
#include "net/play/NetWorldView.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "items/BlockDamageHandler.h"
#include "net/play/NetCreature.h"
#include "items/DropItemPickup.h"
#include "items/GUIItemSells.h"
#include "items/G_DropItemUtil.h"
#include "items/G_PlyaerData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/fps/FPBoxModel.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/ScreenLabel.h"
#include "world/BlockKinds.h"
#include "world/G_MapData.h"
#include "world/G_World.h"
#include "world/G_ModifyTerrain.h"
#include "world/ItemEmpty.h"

namespace net {

namespace {

constexpr float kNameHeight = 2.1f;  // above the feet, over the head
// At 60 frames a second a step closes 12/60 = 0.2 of the gap. From 1/12 second a frame upward the
// min in SyncCreatures caps it at the whole gap, so a slow frame can't overshoot.
constexpr float kFollowRate = 12.0f;  // a shown creature closes this share of its gap a second
constexpr double kFlashSeconds = 1.0;
constexpr float kBodyMiddle = 0.9f;   // above the feet
constexpr float kHeadHeight = 1.5f;   // above the feet: what a line of sight must reach
constexpr float kNearest = 0.6f;      // a body closer than this to the camera is around it
constexpr float kSightStep = 0.1f;

// A z of 0 or less means behind the camera, where x and y can still look valid, so it is tested
// too. The viewport's edges count as inside.
bool Inside(const glm::vec3& pixel, glm::ivec2 viewport) {
    return pixel.z > 0.0f && pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x <= float(viewport.x) &&
           pixel.y <= float(viewport.y);
}

// No cell (cells are centred on whole coordinates) between `from` and `to`.
bool ClearLine(const G_World& world, glm::vec3 from, glm::vec3 to) {
    const float length = glm::length(to - from);
    // Both ends are left out by one step, so a line shorter than two steps takes no sample and
    // counts as clear. That also keeps a zero length from ever reaching the division.
    for (float t = kSightStep; t < length - kSightStep; t += kSightStep) {
        // Rounding picks the cell because centres are whole numbers: x 2.4 lies in cell 2, x 2.6
        // in cell 3.
        const glm::ivec3 cell(glm::round(from + (to - from) * (t / length)));
        if (world.Block(cell.x, cell.y, cell.z) != BlockAir::kId) return false;
    }
    return true;
}

// A player of the game's size: a body of a cell's width and a head, feet at the origin.
pf::GameObject* MakeBody(const std::string& name) {
    pf::Engine& e = pf::Engine::Get();
    pf::GameObject* body = e.CreateObject("Player " + name);
    pf::FPBoxModel::AddBox(*body, "Body", {0.0f, 0.6f, 0.0f}, {0.7f, 1.2f, 0.45f},
                           pf::FPBoxModel::Colored({0.25f, 0.45f, 0.85f, 1.0f}));
    pf::FPBoxModel::AddBox(*body, "Head", {0.0f, 1.5f, 0.0f}, {0.55f, 0.55f, 0.55f},
                           pf::FPBoxModel::Colored({0.95f, 0.8f, 0.65f, 1.0f}));
    // At z 0.28 the eyes sit just past half the head's depth (0.275), so they show on its front
    // and tell which way the yaw turns the body.
    pf::FPBoxModel::AddBox(*body, "Eyes", {0.0f, 1.55f, 0.28f}, {0.35f, 0.08f, 0.02f},
                           pf::FPBoxModel::Colored({0.1f, 0.1f, 0.15f, 1.0f}));
    return body;
}

} // namespace

void NetWorldView::Sync(const ClientWorld& world) {
    FadeCracks();
    SyncBodies(world);
    SyncDrops(world);
    SyncInventory(world);
    SyncCreatures(world);
}

// Either may be null: without an enemy shape SyncCreatures skips the enemies, without a boss
// ShowBoss does nothing.
void NetWorldView::SetCreatureShapes(pf::GameObject* enemy, NetCreature* boss) {
    enemyShape_ = enemy;
    boss_ = boss;
}

void NetWorldView::SyncCreatures(const ClientWorld& world) {
    pf::Engine& e = pf::Engine::Get();
    for (auto it = enemies_.begin(); it != enemies_.end();) {
        if (world.creatures.count(it->first)) {
            ++it;
            continue;
        }
        if (pf::GameObject* o = it->second.object.get()) e.Destroy(o);
        it = enemies_.erase(it);
    }
    // The host's places come ten times a second: the creature follows them smoothly.
    const float follow = std::min(1.0f, float(pf::Time::unscaledDeltaTime()) * kFollowRate);
    for (const auto& [id, c] : world.creatures) {
        if (c.kind == CreatureKind::Boss) {
            ShowBoss(c);
            continue;
        }
        if (!enemyShape_) continue;
        // The first sight of an id makes an empty entry here, which the next block fills. Its
        // health starts at the host's value, so the Flash below doesn't take the first sight for a
        // wound.
        ShownEnemy& enemy = enemies_[id];
        if (!enemy.object) {
            pf::GameObject* o = e.Instantiate(*enemyShape_, c.pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            enemy.object = o, enemy.health = c.health;
            if (auto* n = o->GetComponent<NetCreature>()) n->creatureId = id;
            if (auto* r = o->GetComponent<pf::MeshRenderer>())
                for (const auto& m : r->materials()) enemy.colours.push_back(m ? m->color : glm::vec4(1.0f));
        }
        pf::GameObject* shown = enemy.object.get();
        if (!shown) continue;
        Flash(enemy, c.health);
        pf::Transform& t = shown->transform();
        // With a follow of 0.2 a gap of 10 shrinks to 8, then 6.4. A new enemy starts at c.pos and
        // has no gap to close.
        t.setPosition(t.position() + (c.pos - t.position()) * follow);
        // Below 0 it is dying: on its side, as an enemy of the single game lies.
        t.setEulerAngles({0.0f, c.yaw, c.health < 0 ? 90.0f : 0.0f});
        if (auto* n = shown->GetComponent<NetCreature>()) n->currentHealth = c.health;
    }
}

void NetWorldView::Flash(ShownEnemy& enemy, float health) {
    auto* r = enemy.object->GetComponent<pf::MeshRenderer>();
    if (!r) return;
    const double now = pf::Time::time();
    // Compared with the health of the previous call, so it must be read before the stored value is
    // replaced. Healing or no change is not a hurt.
    const bool hurt = health < enemy.health;
    enemy.health = health;
    // A loss at second 5 reddens until 6, and another loss meanwhile moves the end on. The first
    // later call restores the colours and sets redUntil to 0, so idle frames leave the materials
    // alone. A creature below 0 health returns early and stays red.
    if (hurt) enemy.redUntil = now + kFlashSeconds;
    else if (enemy.redUntil == 0 || now < enemy.redUntil || health < 0) return;
    else enemy.redUntil = 0;
    auto& materials = r->materials();
    for (size_t i = 0; i < materials.size() && i < enemy.colours.size(); ++i)
        if (materials[i]) materials[i]->color = hurt ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f) : enemy.colours[i];
}

void NetWorldView::ShowBoss(const CreatureAdd& c) {
    NetCreature* boss = boss_.get();
    if (!boss) return;
    if (boss->creatureId != c.id) {  // the first guardian, or a new one after a fall
        boss->creatureId = c.id;
        // The first health heard for this id becomes the full mark, held at 1 or more even if the
        // host sends 0 or less.
        boss->maxHealth = std::max(c.health, 1.0f);
        boss->gameObject()->SetActive(true);
    }
    boss->currentHealth = c.health;
    boss->transform().setLocalEulerAngles({0.0f, c.yaw, 0.0f});
    // Its feet where the host's stand: the root the legs and the guardian hang from.
    pf::Transform* root = &boss->transform();
    while (root->parent()) root = root->parent();
    // Moving the root carries the legs along, where moving the boss alone would pull it off them.
    // Unlike the enemies it jumps straight to the host's place, and a boss standing still isn't
    // written again.
    if (root->position() != c.pos) root->setPosition(c.pos);
}

// The boss's object stays in the scene either way, and falls only if it died. An enemy goes at
// once whatever the reason, and an id not shown is ignored.
void NetWorldView::CreatureGone(uint32_t id, bool died) {
    if (NetCreature* boss = boss_.get(); boss && boss->creatureId == id) {
        if (died) boss->Fall();
        return;
    }
    auto it = enemies_.find(id);
    if (it == enemies_.end()) return;
    if (pf::GameObject* o = it->second.object.get()) pf::Engine::Get().Destroy(o);
    enemies_.erase(it);
}

void NetWorldView::SyncBodies(const ClientWorld& world) {
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        if (world.others.count(it->first)) {
            ++it;
            continue;
        }
        if (pf::GameObject* o = it->second.object.get()) pf::Engine::Get().Destroy(o);
        it = bodies_.erase(it);
    }
    for (const auto& [id, other] : world.others) {
        Body& b = bodies_[id];
        // The name is taken once, when the body is made, and serves the labels and NameOf from
        // then on.
        if (!b.object) b.object = MakeBody(other.name), b.name = other.name;
        pf::Transform& t = b.object->transform();
        t.setPosition(other.pose.pos);
        t.setEulerAngles({0.0f, other.pose.yaw, 0.0f});
    }
}

void NetWorldView::SyncDrops(const ClientWorld& world) {
    pf::Engine& e = pf::Engine::Get();
    // Gone drops must leave first. Then every shown id is also in world.drops, so equal sizes
    // below mean equal sets. Otherwise one drop gone and one new in the same frame, 3 against 3,
    // would hide the change.
    for (auto it = drops_.begin(); it != drops_.end();) {
        if (world.drops.count(it->first)) {
            ++it;
            continue;
        }
        if (pf::GameObject* o = it->second.get()) e.Destroy(o);
        it = drops_.erase(it);
    }
    // The scene is searched for the drop template only when a drop is new, not every frame.
    if (drops_.size() == world.drops.size()) return;
    const BlockDamageHandler* breaker = e.FindObjectOfType<BlockDamageHandler>();
    // Nothing is recorded here, so the sizes still differ and the next Sync tries again.
    if (!breaker || !breaker->_dropItemTemplate) return;
    for (const auto& [id, d] : world.drops) {
        if (drops_.count(id)) continue;
        pf::GameObject* o = G_DropItemUtil::DropItem(*breaker->_dropItemTemplate, d.pos, d.item);
        // The host hands a drop to whoever reaches it first and says so.
        if (o)
            if (auto* pickup = o->GetComponent<DropItemPickup>()) pickup->setEnabled(false);
        // Stored even when no object came back, so the same drop isn't tried again every frame.
        drops_[id] = o;
    }
}

void NetWorldView::ShowCrack(const Crack& c) {
    pf::Engine& e = pf::Engine::Get();
    const std::tuple<int, int, int> key{c.x, c.y, c.z};
    // A cell holds one crack at most. The old stage goes before the new one is checked, so a stage
    // past the end of _crack just clears the cell.
    if (auto it = cracks_.find(key); it != cracks_.end()) {
        if (pf::GameObject* o = it->second.object.get()) e.Destroy(o);
        cracks_.erase(it);
    }
    const BlockDamageHandler* breaker = e.FindObjectOfType<BlockDamageHandler>();
    if (!breaker || c.stage >= breaker->_crack.size() || !breaker->_crack[c.stage]) return;
    const glm::vec3 at(float(c.x), float(c.y), float(c.z));
    if (G_ModifyTerrain::RoundVector3(breaker->_attackBlockPos) == at) return;  // the player's own strikes
    pf::GameObject* o = e.Instantiate(*breaker->_crack[c.stage], at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    cracks_[key] = ShownCrack{o, pf::Time::time()};
}

void NetWorldView::FadeCracks() {
    if (cracks_.empty()) return;
    const BlockDamageHandler* breaker = pf::Engine::Get().FindObjectOfType<BlockDamageHandler>();
    // The host's cracks last as long as the player's own, or 3 seconds without a breaker: one
    // shown at second 10 goes on the first frame at 13 or later. Each new stage restarts the
    // count.
    const double idle = breaker ? breaker->_autoCrackHideTime : 3.0;
    for (auto it = cracks_.begin(); it != cracks_.end();) {
        if (pf::Time::time() - it->second.shownAt < idle) {
            ++it;
            continue;
        }
        if (pf::GameObject* o = it->second.object.get()) pf::Engine::Get().Destroy(o);
        it = cracks_.erase(it);
    }
}

void NetWorldView::SyncInventory(const ClientWorld& world) {
    if (inventoryShown_ && world.inventory.slots == shownInventory_.slots) return;
    G_PlyaerData* player = pf::Engine::Get().FindObjectOfType<G_PlyaerData>();
    G_MapData* map = pf::Engine::Get().FindObjectOfType<G_MapData>();
    // Leaving here doesn't mark the inventory as shown, so the next Sync tries again once the
    // scene has its objects. Equal sizes also keep the index below in range for both lists.
    if (!player || !map || player->_inventry.size() != world.inventory.slots.size()) return;
    GUIItemSells* cells = pf::Engine::Get().FindObjectOfType<GUIItemSells>();
    for (size_t i = 0; i < world.inventory.slots.size(); ++i) {
        const Slot& s = world.inventory.slots[i];
        // Only slots that differ from the host's last shown copy are rebuilt; the first time all
        // are, since there is no copy yet.
        if (inventoryShown_ && s == shownInventory_.slots[i]) continue;
        std::shared_ptr<ItemBase> item = s.count ? map->createItemFromID(s.id) : nullptr;
        if (item) item->_Count = s.count;
        // An empty slot and an id the map makes no item for both end as the shared empty item, so
        // no slot is left null.
        player->_inventry[i] = item ? item : ItemEmpty::Instance();
        if (cells) cells->UpdateSell(int(i));
    }
    shownInventory_ = world.inventory;
    inventoryShown_ = true;
}

void NetWorldView::DrawNames() const {
    const pf::CameraComponent* camera = pf::CameraComponent::Main();
    if (!camera || !pf::GuiSystem::FrameOpen()) return;
    const glm::vec2 gui = pf::GuiSystem::Current()->screenSize();
    for (const auto& [id, b] : bodies_) {
        const pf::GameObject* o = b.object.get();
        if (!o) continue;
        const glm::vec3 at = camera->WorldToScreenPoint(o->transform().position() + glm::vec3(0, kNameHeight, 0));
        if (at.z <= 0.0f) continue;  // behind the camera
        pf::ScreenLabel(NamePlace(at, camera->lens.viewport(), gui), b.name);
    }
}

// Camera pixels count up from the bottom, the GUI down from the top. With a 1920x1080 viewport and
// a 960x540 GUI, pixel (960, 810) becomes (480, 540 - 405 = 135). A viewport side of 0 uses scale
// 1 instead of dividing by it.
glm::vec2 NetWorldView::NamePlace(const glm::vec3& pixel, glm::ivec2 viewport, glm::vec2 gui) {
    const glm::vec2 scale(viewport.x > 0 ? gui.x / float(viewport.x) : 1.0f, viewport.y > 0 ? gui.y / float(viewport.y) : 1.0f);
    return {pixel.x * scale.x, gui.y - pixel.y * scale.y};
}

std::vector<PlayerSighting> NetWorldView::Sightings() const {
    std::vector<PlayerSighting> out;
    const pf::CameraComponent* camera = pf::CameraComponent::Main();
    const G_World* world = G_World::Ins();
    const pf::GuiSystem* gui = pf::GuiSystem::Current();
    for (const auto& [id, b] : bodies_) {
        const pf::GameObject* o = b.object.get();
        if (!o) continue;
        PlayerSighting s{b.name};
        // Without a camera the player is still listed, by name only, with the other fields at
        // their defaults.
        if (!camera) {
            out.push_back(s);
            continue;
        }
        const glm::vec3 feet = o->transform().position(), eye = camera->transform().position();
        const glm::ivec2 viewport = camera->lens.viewport();
        const glm::vec3 middle = camera->WorldToScreenPoint(feet + glm::vec3(0, kBodyMiddle, 0));
        const glm::vec3 name = camera->WorldToScreenPoint(feet + glm::vec3(0, kNameHeight, 0));
        s.distance = glm::length(feet + glm::vec3(0, kBodyMiddle, 0) - eye);
        if (gui) s.label = NamePlace(name, viewport, gui->screenSize());
        // Both the body's middle and the name must be on screen. The walk through the cells comes
        // last because it costs the most, and it aims at the head, so a player behind a low wall
        // still counts as seen. With no world nothing blocks the view.
        s.seen = Inside(middle, viewport) && Inside(name, viewport) && s.distance > kNearest &&
                 (!world || ClearLine(*world, eye, feet + glm::vec3(0, kHeadHeight, 0)));
        out.push_back(s);
    }
    return out;
}

std::string NetWorldView::NameOf(uint32_t id) const {
    // A find, not [], which would add an empty body for an unknown id. Names come from the shown
    // bodies, so a player who left before the last Sync is "a player".
    auto it = bodies_.find(id);
    return it == bodies_.end() ? "a player" : it->second.name;
}

// Leaves the boss and the inventory copy alone. With the maps empty, the next Sync builds bodies,
// drops and enemies afresh from its world, while cracks wait for new ShowCrack calls.
void NetWorldView::Clear() {
    pf::Engine& e = pf::Engine::Get();
    for (auto& [id, b] : bodies_)
        if (pf::GameObject* o = b.object.get()) e.Destroy(o);
    for (auto& [id, d] : drops_)
        if (pf::GameObject* o = d.get()) e.Destroy(o);
    for (auto& [cell, c] : cracks_)
        if (pf::GameObject* o = c.object.get()) e.Destroy(o);
    for (auto& [id, enemy] : enemies_)
        if (pf::GameObject* shown = enemy.object.get()) e.Destroy(shown);
    bodies_.clear(), drops_.clear(), cracks_.clear(), enemies_.clear();
}

} // namespace net
