/*
 * Fills the slots at start and stores picked-up items. FindPlace chooses a slot without changing
 * anything, so AddItem and HasRoomFor answer by the same rule; AddItem then writes to that slot
 * and refreshes its cell.
 */
#include "items/G_PlyaerData.h"

#include <cstdint>

#include "items/GUIItemSells.h"
#include "world/BlockKinds.h"
#include "world/ItemEmpty.h"

void G_PlyaerData::Start() {
    InitInventry();
    if (GUIItemSells* sells = GUIItemSells::Ins()) sells->Setup_GUIItemSells();
}

void G_PlyaerData::InitInventry() {
    _inventry.assign(kSlotCount, ItemEmpty::Instance());
    _inventry[0] = std::make_shared<BlockStone>();
    _inventry[1] = std::make_shared<BlockDirt>();
    _inventry[2] = std::make_shared<BlockTree>();
}

G_PlyaerData::Place G_PlyaerData::FindPlace(const ItemBase& item) const {
    // The whole amount or nothing: a stack that cannot take all of it is passed over.
    for (size_t i = 0; i < _inventry.size(); ++i) {
        const ItemBase& slot = *_inventry[i];
        // Free slots share one object, whose id 0 must never be stacked onto.
        if (ItemEmpty::IsEmpty(&slot)) continue;
        // The 64-bit sum cannot overflow, and the limit itself is excluded: 10 + 5 would fit a cap
        // of 16 but not one of 15.
        if (slot._id == item._id && int64_t(slot._Count) + item._Count < ItemBase::_cap) return {int(i), true};
    }
    // Runs only after no stack fits, so a matching stack in slot 20 wins over a free slot 3.
    for (size_t i = 0; i < _inventry.size(); ++i) {
        if (ItemEmpty::IsEmpty(_inventry[i].get())) return {int(i), false};
    }
    return {};
}

bool G_PlyaerData::AddItem(std::shared_ptr<ItemBase> item) {
    if (!item || ItemEmpty::IsEmpty(item.get())) return false;
    Place place = FindPlace(*item);
    if (place.slot < 0) return false;
    if (place.stack) _inventry[size_t(place.slot)]->_Count += item->_Count;
    else _inventry[size_t(place.slot)] = std::move(item);
    if (GUIItemSells* sells = GUIItemSells::Ins()) sells->UpdateSell(place.slot);
    return true;
}
