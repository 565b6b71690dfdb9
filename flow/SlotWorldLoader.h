#pragma once
// Brings back the current save slot's world when the play scene starts. It sits on
// the world's object after G_World, so it starts right after the world was
// generated and before any chunk is built from it: a slot with a saved world then
// replaces the generated one, a new slot keeps it. A world file that does not load
// is moved aside and the player is told, over the paused game, that a new world starts.
//
// With the world comes the player as the slot kept them (SlotPlayerFile): the
// inventory and the view are given back on the first frame (after the inventory's
// own start), the place is for the spawn to put the player at. A player file that is
// missing or does not read gives the start of a new game in the saved world (a
// damaged one moved aside), and the player is told in the same way.
#include <optional>

#include "flow/SlotPlayerFile.h"
#include "platform/engine/ComponentT.h"

class SlotWorldLoader : public pf::ComponentT<SlotWorldLoader> {
public:
    void Start() override;
    void Update() override;

    // The player the slot kept, once its world loaded; nothing for a new start.
    const std::optional<PlayerState>& savedPlayer() const { return player_; }

private:
    void LoadPlayer(int slot);
    std::optional<PlayerState> player_;
    bool applied_ = false;
};
