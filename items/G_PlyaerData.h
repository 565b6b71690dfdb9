#pragma once
// The player's inventory: a fixed row of 36 slots that picked-up items stack into
// and that the inventory window shows and rearranges. It sits on the player's
// object, so its position is also where pickups measure the player from.
//
// A free slot holds the one shared ItemEmpty object; a slot is free exactly when
// its object is an ItemEmpty. An occupied slot owns its item and its _Count is the
// stack size, which stacking keeps below ItemBase::_cap.
#include <memory>
#include <vector>

#include "core/SingletonComponent.h"
#include "world/ItemBase.h"

class G_PlyaerData : public SingletonComponent<G_PlyaerData> {
public:
    static constexpr int kSlotCount = 36;

    // Empty until Start; then always kSlotCount entries, never null.
    std::vector<std::shared_ptr<ItemBase>> _inventry;

    // Starting items, then the window's cells.
    void Start() override;

    // 36 free slots, then stone, dirt and tree in slots 0, 1 and 2.
    void InitInventry();

    // Stacks onto the first slot of the same id that can take the whole count
    // while staying below _cap, else puts the item itself into the first free slot,
    // and refreshes that slot's window cell. False, with nothing changed, when there
    // is no such slot (or for no item / the empty marker): the caller keeps the item.
    bool AddItem(std::shared_ptr<ItemBase> item);
    // Whether AddItem would store the item now.
    bool HasRoomFor(const ItemBase& item) const { return FindPlace(item).slot >= 0; }

    // The inventory is rebuilt with every play scene; nothing is saved.
    void LoadSave(bool bLoad) {}

private:
    struct Place {
        int slot = -1;
        bool stack = false;  // onto the slot's stack, or the item into a free slot
    };
    Place FindPlace(const ItemBase& item) const;
};
