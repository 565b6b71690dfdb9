#pragma once
// An item kind: what the player can hold, drop or stack. Items travel as
// std::shared_ptr<ItemBase> so that every empty inventory slot can share the one
// ItemEmpty object and still be told apart from real items by its class.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

class ItemBase {
public:
    static constexpr int32_t _cap = 999;   // the most one inventory slot can stack
    static constexpr int32_t TEX_HW = 32;  // edge of one atlas tile, in pixels

    ItemBase() = default;
    ItemBase(uint8_t id, std::string name, glm::vec2 uv2d) : _id(id), _name(std::move(name)), _uv2d(uv2d) {}
    virtual ~ItemBase() = default;

    // A new plain ItemBase with this item's id, name, count and icon, whatever the
    // class of this item: handed-out items never carry block data.
    virtual std::shared_ptr<ItemBase> Clone() const;

    uint8_t _id = 0;
    std::string _name;  // empty for kinds without a name (the empty slot, meat)
    glm::vec2 _uv2d{0.0f, 0.0f};  // icon tile (column, row) in the atlas
    int32_t _Count = 1;

protected:
    ItemBase(const ItemBase&) = default;
    ItemBase& operator=(const ItemBase&) = default;
};
