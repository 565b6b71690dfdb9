#pragma once
// The empty inventory slot. Every free slot holds the same shared object, and code
// recognises a free slot by this class, not by the id (0 is also air).
#include <memory>

#include "world/ItemBase.h"

class ItemEmpty : public ItemBase {
public:
    ItemEmpty() : ItemBase(0, "", {0.0f, 0.0f}) {}

    // Made on first use and kept for the whole run.
    static const std::shared_ptr<ItemEmpty>& Instance();
    static bool IsEmpty(const ItemBase* item) { return dynamic_cast<const ItemEmpty*>(item) != nullptr; }
};
