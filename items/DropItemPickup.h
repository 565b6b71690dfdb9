#pragma once
// One dropped item lying in the world. When the player comes strictly closer than
// _PickupDistance it goes into the inventory with the pickup sound, unless the game
// is paused. A drop the inventory has no room for stays where it lies and is tried
// again every frame the player is near, so it is taken once room appears.
#include <memory>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"
#include "world/ItemBase.h"

class G_PlyaerData;

class DropItemPickup : public pf::ComponentT<DropItemPickup> {
public:
    static constexpr int kPickupSound = 0;  // sound effect number

    DropItemPickup() = default;
    // A copy carries the item it was given, not the original's player lookup.
    DropItemPickup(const DropItemPickup& o)
        : pf::ComponentT<DropItemPickup>(o), _PickupDistance(o._PickupDistance), _dropItem(o._dropItem) {}

    float _PickupDistance = 1.5f;         // world units
    std::shared_ptr<ItemBase> _dropItem;  // becomes the inventory's object when taken

    void Update() override;

private:
    G_PlyaerData* Player();
    pf::Ref<G_PlyaerData> player_;
};
