#pragma once
// A creature of the host's shown in the play scene. Its health is the host's: the
// claws' "Damage" on it only asks the host for a hit (the host decides what the hit
// does and says so to every player), and it falls when the host says it died. Being
// a damage handler, the stage's clear test reads the boss's health as it reads a
// boss's of its own.
#include <cstdint>

#include "platform/fps/FPDamageHandler.h"

namespace net {

class NetCreature : public pf::FPDamageHandlerT<NetCreature> {
public:
    uint32_t creatureId = 0;  // the host's; 0 until the host has told of it

    void Damage(float damage) override;
    // Only the host's word ends a creature: see Fall.
    void Die() override {}
    // The boss's death as the single game shows it: its sound, the object put away,
    // its death objects.
    void Fall();
};

} // namespace net
