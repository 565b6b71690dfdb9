#include "scenes/PlayerSpawn.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "flow/SlotWorldLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPController.h"
#include "platform/fps/FPPlayerDamageHandler.h"
#include "platform/physics/PhysicsSystem.h"
#include "world/BlockKinds.h"
#include "world/G_World.h"

namespace {
constexpr uint32_t kTerrainMask = 1u << 10;
}

namespace {
constexpr int kBodyRadius = 1;    // cells around the column kept free at body and head height
constexpr int kBodyCells = 3;     // from the feet cell up: legs, eyes and a cell above
constexpr int kCanopyRadius = 2;  // no trunk or leaves over the head or before the eyes this far around
constexpr int kLeafClearance = 5; // at the rim of that square, how far above the feet leaves still fill the view
constexpr int kEdgeMargin = 3;    // keeps the first view off the world's walls
constexpr int kSearchRings = 60;

bool IsTree(uint8_t id) { return id == BlockTree::kId || id == BlockTreeLeave::kId; }

// What the player stands on, for the log: leaves and trunk told apart.
std::string GroundName(uint8_t id) {
    switch (id) {
    case BlockDirt::kId: return "dirt";
    case BlockStone::kId: return "stone";
    case BlockTree::kId: return "trunk";
    case BlockTreeLeave::kId: return "leaves";
    default: return "block " + std::to_string(int(id));
    }
}
} // namespace

bool PlayerSpawn::IsOpenGround(const G_World& world, glm::ivec2 c) {
    if (c.x < kEdgeMargin || c.y < kEdgeMargin || c.x >= world._worldX - kEdgeMargin ||
        c.y >= world._worldZ - kEdgeMargin)
        return false;
    const int feet = world.getHight(c.x, c.y);  // the first air cell above the ground
    const uint8_t ground = feet > 0 ? world.Block(c.x, feet - 1, c.y) : BlockAir::kId;
    if (ground != BlockDirt::kId && ground != BlockStone::kId) return false;
    if (feet + kBodyCells > world._worldY) return false;
    for (int dx = -kCanopyRadius; dx <= kCanopyRadius; ++dx) {
        for (int dz = -kCanopyRadius; dz <= kCanopyRadius; ++dz) {
            const bool nearBody = std::abs(dx) <= kBodyRadius && std::abs(dz) <= kBodyRadius;
            // Right over the head every leaf is in the way; further out only the low ones.
            const int top = nearBody ? world._worldY : std::min(world._worldY, feet + kLeafClearance);
            for (int y = feet; y < top; ++y) {
                const uint8_t id = world.Block(c.x + dx, y, c.y + dz);
                if (IsTree(id)) return false;
                if (nearBody && y < feet + kBodyCells && id != BlockAir::kId) return false;
            }
        }
    }
    return true;
}

glm::ivec2 PlayerSpawn::OpenGroundNear(const G_World& world, glm::ivec2 wanted) {
    if (IsOpenGround(world, wanted)) return wanted;
    for (int r = 1; r <= kSearchRings; ++r) {
        // The ring at Chebyshev distance r, row by row: the same order for the same world.
        for (int dz = -r; dz <= r; ++dz) {
            const int step = (dz == -r || dz == r) ? 1 : 2 * r;
            for (int dx = -r; dx <= r; dx += step) {
                const glm::ivec2 c = wanted + glm::ivec2(dx, dz);
                if (IsOpenGround(world, c)) return c;
            }
        }
    }
    return wanted;
}

void PlayerSpawn::Update() {
    G_World* world = pf::Engine::Get().FindObjectOfType<G_World>();
    if (!world || !world->isStarted()) return;
    if (!chosen_) {
        const SlotWorldLoader* loader = pf::Engine::Get().FindObjectOfType<SlotWorldLoader>();
        if (loader && loader->savedPlayer()) saved_ = loader->savedPlayer()->feet;
        if (!saved_) column = OpenGroundNear(*world, column);
        chosen_ = true;
    }
    const glm::vec3 feet =
        saved_ ? *saved_ : glm::vec3(float(column.x), float(world->getHight(column.x, column.y) + 1), float(column.y));
    if (pf::FPController* c = GetComponent<pf::FPController>()) c->Teleport(feet);
    else transform().setPosition(feet);
    if (auto* health = GetComponent<pf::FPPlayerDamageHandler>()) health->startPoint = feet;
    // The chunks stream in over the first frames; until the one below has its
    // collider, keep the player from falling through the world.
    if (saved_) {
        // The ground under a saved place may lie further down (a save in a jump).
        if (!pf::Physics::Raycast(feet, {0.0f, -1.0f, 0.0f}, nullptr, feet.y + 1.0f, kTerrainMask)) return;
        pf::Log::Info("player placed at " + std::to_string(feet.x) + " " + std::to_string(feet.y) + " " +
                      std::to_string(feet.z) + " where the slot left them");
        pf::Engine::Get().Destroy(this);
        return;
    }
    if (pf::Physics::Raycast(feet, {0.0f, -1.0f, 0.0f}, nullptr, 4.0f, kTerrainMask)) {
        const int ground = world->getHight(column.x, column.y) - 1;
        pf::Log::Info("player placed at " + std::to_string(int(feet.x)) + " " + std::to_string(int(feet.y)) + " " +
                      std::to_string(int(feet.z)) + " on " + GroundName(world->Block(column.x, ground, column.y)));
        pf::Engine::Get().Destroy(this);
    }
}
