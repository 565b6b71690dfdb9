#pragma once
// The player's grunt when a hit hurts: a "Damage" message that the player's health
// took and lived through plays the sound manager's effect 4. A lethal hit is left to
// the death handling; a hit on a switched-off handler is no hurt.
#include <string_view>

#include "platform/engine/ComponentT.h"

class PlayerHurtSound : public pf::ComponentT<PlayerHurtSound> {
public:
    static constexpr int kHurtSound = 4;  // sound effect number

    // Never takes the message: the health handler on the same object does.
    bool OnMessage(std::string_view name, const pf::MessageArg& arg) override;
};
