#pragma once
// Brings back the current save slot's world when the play scene starts. It sits on
// the world's object after G_World, so it starts right after the world was
// generated and before any chunk is built from it: a slot with a saved world then
// replaces the generated one, a new slot keeps it. A world file that does not load
// is moved aside and the player is told, over the paused game, that a new world starts.
#include "platform/engine/ComponentT.h"

class SlotWorldLoader : public pf::ComponentT<SlotWorldLoader> {
public:
    void Start() override;
};
