#pragma once
// Sits on every chunk object. The claws send "Damage" to the chunk they hit, while
// the block-damage bookkeeping lives on the terrain-editing object: this passes
// each such message on to that object, once.
#include "platform/engine/ComponentT.h"

class TerrainDamageRelay : public pf::ComponentT<TerrainDamageRelay> {
public:
    bool OnMessage(std::string_view name, const pf::MessageArg& arg) override;
};
