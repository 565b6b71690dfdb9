#include "combat/Boss000AI.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "sound/G_SoundManager.h"

void Boss000AI::Damage(float damage) {
    if (!isActiveAndEnabled()) return;
    if (currentHealth <= 0.0f) return;  // beaten: the death delay is already running
    currentHealth = std::min(currentHealth - damage, maxHealth);
    if (currentHealth <= 0.0f) ScheduleDeath();  // "Die" to this object, a receiver required
}

void Boss000AI::Die() {
    if (!isActiveAndEnabled()) return;
    if (G_SoundManager* sound = G_SoundManager::TryIns()) sound->PlaySE(kDeathSound);
    pf::FPDamageHandler::Die();
}
