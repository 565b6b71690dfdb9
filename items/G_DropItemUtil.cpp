/*
 * Instantiates the drop template unrotated and fills in whichever of the tile and pickup
 * components it finds. The block id overload only makes the item, through the map, and its null
 * result ends in the other overload's check.
 */
#include "items/G_DropItemUtil.h"

#include "items/DropItemPickup.h"
#include "platform/engine/Engine.h"
#include "world/G_MapData.h"
#include "world/SetUV.h"

pf::GameObject* G_DropItemUtil::DropItem(const pf::GameObject& tmpl, glm::vec3 vpos,
                                         std::shared_ptr<ItemBase> dropItem) {
    if (!dropItem) return nullptr;
    pf::GameObject* drop = pf::Engine::Get().Instantiate(tmpl, vpos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* uv = drop->GetComponent<SetUV>()) uv->SetupUV(dropItem->_uv2d);
    // Comes last because the move empties dropItem, which the tile lookup still reads.
    if (auto* pickup = drop->GetComponent<DropItemPickup>()) pickup->_dropItem = std::move(dropItem);
    return drop;
}

pf::GameObject* G_DropItemUtil::DropItem(const pf::GameObject& tmpl, glm::vec3 vpos, uint8_t blockID) {
    G_MapData* map = G_MapData::Ins();
    return map ? DropItem(tmpl, vpos, map->createItemFromID(blockID)) : nullptr;
}
