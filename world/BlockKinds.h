#pragma once
// The block kinds of the world. Ids are what the grid stores; 5 is meat, an item
// only, so iron is 6.
#include "world/AtlasTiles.h"
#include "world/BlockBase.h"

class BlockAir : public BlockBase {
public:
    static constexpr uint8_t kId = 0;
    BlockAir() : BlockBase(kId, "air", 0, {0.0f, 0.0f}) { TakeIconFromEastFace(); }
};

class BlockDirt : public BlockBase {
public:
    static constexpr uint8_t kId = 1;
    BlockDirt() : BlockBase(kId, "dirt", 5, atlas::Coord(atlas::kDirtTop)) { TakeIconFromEastFace(); }
    // Grass on top and bottom, earth on the sides.
    glm::vec2 getTexUv(HOUGAKU hougaku) const override;
};

class BlockStone : public BlockBase {
public:
    static constexpr uint8_t kId = 2;
    BlockStone() : BlockBase(kId, "stone", 5, atlas::Coord(atlas::kStone)) { TakeIconFromEastFace(); }
};

class BlockTree : public BlockBase {
public:
    static constexpr uint8_t kId = 3;
    BlockTree() : BlockBase(kId, "tree", 5, atlas::Coord(atlas::kTrunkSide)) { TakeIconFromEastFace(); }
    // Rings on top and bottom, bark on the sides.
    glm::vec2 getTexUv(HOUGAKU hougaku) const override;
};

// Leaves share the trunk's name: both break into "tree".
class BlockTreeLeave : public BlockBase {
public:
    static constexpr uint8_t kId = 4;
    BlockTreeLeave() : BlockBase(kId, "tree", 1, atlas::Coord(atlas::kLeaves)) { TakeIconFromEastFace(); }
};

class BlockIron : public BlockBase {
public:
    static constexpr uint8_t kId = 6;
    BlockIron() : BlockBase(kId, "Iron", 100, atlas::Coord(atlas::kIron)) { TakeIconFromEastFace(); }
};

// True for the ids that a world cell may hold: the kinds above.
constexpr bool IsBlockKindId(uint8_t id) {
    return id == BlockAir::kId || id == BlockDirt::kId || id == BlockStone::kId || id == BlockTree::kId ||
           id == BlockTreeLeave::kId || id == BlockIron::kId;
}
