#include "app/PlayerSpawn.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPController.h"
#include "platform/fps/FPPlayerDamageHandler.h"
#include "platform/physics/PhysicsSystem.h"
#include "world/G_World.h"

namespace {
constexpr uint32_t kTerrainMask = 1u << 10;
}

void PlayerSpawn::Update() {
    G_World* world = pf::Engine::Get().FindObjectOfType<G_World>();
    if (!world || !world->isStarted()) return;
    const glm::vec3 feet(float(column.x), float(world->getHight(column.x, column.y) + 1), float(column.y));
    if (pf::FPController* c = GetComponent<pf::FPController>()) c->Teleport(feet);
    else transform().setPosition(feet);
    if (auto* health = GetComponent<pf::FPPlayerDamageHandler>()) health->startPoint = feet;
    // The chunks stream in over the first frames; until the one below has its
    // collider, keep the player from falling through the world.
    if (pf::Physics::Raycast(feet, {0.0f, -1.0f, 0.0f}, nullptr, 4.0f, kTerrainMask)) {
        pf::Log::Info("player placed at " + std::to_string(int(feet.x)) + " " + std::to_string(int(feet.y)) + " " +
                      std::to_string(int(feet.z)));
        pf::Engine::Get().Destroy(this);
    }
}
