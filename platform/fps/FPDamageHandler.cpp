/*
 * Turns named messages into health changes and carries an object from its last hit to its removal.
 * The hit that brings health to zero starts a timer, the timer sends a message back to the object,
 * and OnMessage routes that to the virtual Die, so an override takes effect for direct and delayed
 * deaths alike. Die itself does not look at health.
 */
#include "platform/fps/FPDamageHandler.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/fps/FPTimer.h"
#include "platform/fps/FPUtility.h"

namespace pf {

FPDamageHandler::FPDamageHandler() = default;
FPDamageHandler::~FPDamageHandler() = default;

// voice_ stays empty in the copy, which makes its own source when it first plays the death sound.
FPDamageHandler::FPDamageHandler(const FPDamageHandler& o)
    : Component(o), maxHealth(o.maxHealth), currentHealth(o.currentHealth), minDeathDelay(o.minDeathDelay),
      maxDeathDelay(o.maxDeathDelay), deathSound(o.deathSound), deathSpawnObjects(o.deathSpawnObjects) {}

bool FPDamageHandler::OnMessage(std::string_view name, const MessageArg& arg) {
    if (name == "Damage") {
        float amount = 0.0f;
        if (!MessageFloat(arg, &amount)) return false;
        Damage(amount);
        return true;
    }
    if (name == "Die") {
        Die();
        return true;
    }
    return false;
}

void FPDamageHandler::Damage(float damage) {
    if (!isActiveAndEnabled() || currentHealth <= 0.0f) return;
    // A heal is a negative amount: health 90 of 100 with damage -30 gives min(120, 100) = 100.
    currentHealth = std::min(currentHealth - damage, maxHealth);
    if (currentHealth <= 0.0f) ScheduleDeath();
}

void FPDamageHandler::ScheduleDeath() {
    // Sorting the two bounds keeps the range valid even if the delays were entered the wrong way
    // round.
    float lo = std::min(minDeathDelay, maxDeathDelay), hi = std::max(minDeathDelay, maxDeathDelay);
    Ref<GameObject> self(gameObject());
    FPTimer::In(
        Random::Range(lo, hi),
        [self] {
            if (GameObject* o = self.get()) o->SendMessage("Die", {}, true);
        },
        nullptr, this);
}

void FPDamageHandler::PlayDeathSound() {
    if (!deathSound) return;
    // A source of our own: the object goes inactive, the sound must play on.
    if (!voice_) voice_ = std::make_unique<AudioSource>();
    voice_->SetClip(deathSound);
    voice_->Play();
}

void FPDamageHandler::Die() {
    if (!isActiveAndEnabled()) return;
    PlayDeathSound();
    GameObject* self = gameObject();
    const glm::vec3 at = self->transform().position();
    const glm::quat rot = self->transform().rotation();
    // Once the object is inactive, a second "Die" stops at the check above, so nothing is spawned
    // twice.
    self->SetActive(false);
    for (GameObject* t : deathSpawnObjects) {
        if (t) FPUtility::Instantiate(*t, at, rot);
    }
}

} // namespace pf
