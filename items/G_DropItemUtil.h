#pragma once
// Makes dropped items: a copy of a drop template (a model with SetUV and
// DropItemPickup) at a point, showing the item's icon tile and carrying the item.
// No push or velocity: any fall comes from the template's own physics.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "core/Singleton.h"
#include "world/ItemBase.h"

namespace pf {
class GameObject;
}

class G_DropItemUtil : public Singleton<G_DropItemUtil> {
public:
    // The drop carries `dropItem` itself, not a copy. Null, with nothing made, when
    // there is no item.
    static pf::GameObject* DropItem(const pf::GameObject& tmpl, glm::vec3 vpos, std::shared_ptr<ItemBase> dropItem);
    // A new item of the registered block kind, count 1. An id with no kind (which
    // the registry logs) makes no drop.
    static pf::GameObject* DropItem(const pf::GameObject& tmpl, glm::vec3 vpos, uint8_t blockID);
};
