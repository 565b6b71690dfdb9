#include "world/TerrainDamageRelay.h"

#include "platform/engine/GameObject.h"
#include "world/G_ModifyTerrain.h"

bool TerrainDamageRelay::OnMessage(std::string_view name, const pf::MessageArg& arg) {
    if (name != "Damage") return false;
    G_ModifyTerrain* terrain = G_ModifyTerrain::Ins();
    // Never back to ourselves, should the terrain editor share an object with a chunk.
    if (!terrain || terrain->gameObject() == gameObject()) return false;
    terrain->gameObject()->SendMessage("Damage", arg);
    return true;
}
