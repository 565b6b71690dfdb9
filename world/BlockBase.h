#pragma once
// A kind that can stand in a world cell. Its id is the byte stored in the grid; its
// face tiles texture the chunk meshes.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "world/HOUGAKU.h"
#include "world/ItemBase.h"

class BlockBase : public ItemBase {
public:
    // The atlas tile (column, row) of one face. Most kinds use one tile everywhere.
    virtual glm::vec2 getTexUv(HOUGAKU hougaku) const { return _uv; }

    glm::vec2 _uv{0.0f, 0.0f};  // default face tile
    int32_t _katasa = 0;        // hardness; breaking counts strikes instead

protected:
    BlockBase(uint8_t id, std::string name, int32_t katasa, glm::vec2 uv)
        : ItemBase(id, std::move(name), {0.0f, 0.0f}), _uv(uv), _katasa(katasa) {}

    // The icon is the East face. Called at the end of each kind's constructor, where
    // getTexUv already answers for that kind.
    void TakeIconFromEastFace() { _uv2d = getTexUv(HOUGAKU::East); }
};
