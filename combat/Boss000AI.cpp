#include "combat/Boss000AI.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

void Boss000AI::Damage(float damage) {
    if (!isActiveAndEnabled()) return;
    if (currentHealth <= 0.0f) return;  // beaten: the death delay is already running
    currentHealth = std::min(currentHealth - damage, maxHealth);
    if (currentHealth <= 0.0f) ScheduleDeath();  // "Die" to this object, a receiver required
}
