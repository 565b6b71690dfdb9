#pragma once
// Health of a scene object. The named message "Damage" (a float) goes to Damage();
// when health reaches 0 the handler waits a random time in [minDeathDelay,
// maxDeathDelay] of game time and sends "Die" to its own object. "Die" plays the
// death sound, deactivates the object and leaves copies of the death objects where
// it stood.
//
// Derived handlers override Damage (a boss with its own rules) or Die (the player,
// who comes back instead).
#include <memory>
#include <vector>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {

class AudioClip;
class AudioSource;
class GameObject;

class FPDamageHandler : public Component {
public:
    float maxHealth = 1.0f;
    float currentHealth = 1.0f;
    float minDeathDelay = 0.0f;  // seconds
    float maxDeathDelay = 0.0f;
    std::shared_ptr<const AudioClip> deathSound;
    std::vector<GameObject*> deathSpawnObjects;  // templates

    FPDamageHandler();
    ~FPDamageHandler() override;
    FPDamageHandler(const FPDamageHandler& o);

    // Not dead yet: health above 0.
    bool Alive() const { return currentHealth > 0.0f; }

    // Takes `damage` points (a negative amount heals, never past maxHealth). Ignored
    // while disabled or inactive and once health is at 0 or below.
    virtual void Damage(float damage);
    virtual void Die();

    bool OnMessage(std::string_view name, const MessageArg& arg) override;

protected:
    // Starts the death delay; the callback dies with this component.
    void ScheduleDeath();
    void PlayDeathSound();

private:
    std::unique_ptr<AudioSource> voice_;
};

template <class Derived>
using FPDamageHandlerT = ComponentT<Derived, FPDamageHandler>;

// The framework's handler as a plain component.
class FPBasicDamageHandler : public FPDamageHandlerT<FPBasicDamageHandler> {};

} // namespace pf
