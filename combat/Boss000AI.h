#pragma once
// The boss's health: a framework damage handler whose damage rule is the game's.
// Hits are ignored while it is switched off and once it is beaten; a negative amount
// heals up to the maximum. At 0 or below it sends itself "Die" after a random delay
// in [minDeathDelay, maxDeathDelay] of game time, and the framework's death handling
// (deactivation, death objects) takes over; its death is heard as the sound
// manager's effect 3, at the effects' volume.
#include "platform/engine/Ref.h"
#include "platform/fps/FPDamageHandler.h"

class Boss000AI : public pf::FPDamageHandlerT<Boss000AI> {
public:
    // The boss that started last; nothing reads it.
    static inline pf::Ref<Boss000AI> Instance;

    static constexpr int kDeathSound = 3;  // sound effect number

    void Start() override { Instance = this; }
    void Damage(float damage) override;
    void Die() override;
};
