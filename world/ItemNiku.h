#pragma once
// Meat: dropped by beaten enemies. An item only, it never stands in a cell, which is
// why the block ids skip 5.
#include "world/AtlasTiles.h"
#include "world/ItemBase.h"

class ItemNiku : public ItemBase {
public:
    static constexpr uint8_t kId = 5;
    ItemNiku() : ItemBase(kId, "", atlas::Coord(atlas::kMeat)) {}
};
