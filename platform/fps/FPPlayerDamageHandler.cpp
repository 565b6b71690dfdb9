/*
 * Replaces the base death with a respawn, so the object stays active and can die again.
 */
#include "platform/fps/FPPlayerDamageHandler.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPController.h"

namespace pf {

void FPPlayerDamageHandler::Start() { startPoint = transform().position(); }

void FPPlayerDamageHandler::Die() {
    if (!isActiveAndEnabled()) return;
    PlayDeathSound();
    if (FPController* c = GetComponent<FPController>()) c->Teleport(startPoint);
    else transform().setPosition(startPoint);
    // Health above 0 also makes the base Damage accept hits again.
    currentHealth = maxHealth;
    ++respawns;
    Log::Info("player respawned at the start point");
}

} // namespace pf
