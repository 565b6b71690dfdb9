#pragma once
// The player of the play scene as a save slot keeps it (SlotPlayerFile): taken from
// the scene at a save, and given back to it when the slot's world is played again.
// The place itself is the spawn's to use (it holds the player there until the
// ground below has its collider); this gives back the inventory and the view.
#include <optional>

#include "flow/SlotPlayerFile.h"

class SlotPlayer {
public:
    // Nothing in a scene without the player's inventory.
    static std::optional<PlayerState> Capture();
    static void ApplyInventoryAndView(const PlayerState& state);
};
