#pragma once
// The block registry of the scene: one instance of every block kind, asked for face
// tiles by the mesher, for drops by block breaking and for new items by the inventory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/SingletonComponent.h"
#include "world/BlockBase.h"
#include "world/HOUGAKU.h"

class G_MapData : public SingletonComponent<G_MapData> {
public:
    void Awake() override;

    // Builds the registry afresh: dirt, stone, trunk, leaves, iron, air.
    void init_blockdata();

    // The registered kind with this id, or null after logging an error.
    const BlockBase* getBlockFromID(uint8_t block) const;
    // Tile of one face; (0, 0) when the id has no kind.
    glm::vec2 getTexUv(HOUGAKU hougaku, uint8_t block) const;
    // Empty when the id has no kind. One of the catalogue's three lookups by id,
    // beside getTexUv and createItemFromID.
    std::string getNameFromID(uint8_t block) const;
    // A new plain item of that kind with a count of 1, or null when the id has no kind.
    std::shared_ptr<ItemBase> createItemFromID(uint8_t block) const;

    // Shared between copies of this component: the kinds are never changed.
    std::vector<std::shared_ptr<const BlockBase>> _BlockData;
};
