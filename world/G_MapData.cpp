/*
 * Fills a list with one instance of each block kind on Awake and answers lookups by id from it.
 * The other lookups go through getBlockFromID, so an unknown id logs an error and yields tile (0,
 * 0), an empty name or null.
 */
#include "world/G_MapData.h"

#include "platform/engine/Log.h"
#include "world/BlockKinds.h"

void G_MapData::Awake() {
    SingletonComponent<G_MapData>::Awake();
    init_blockdata();
}

void G_MapData::init_blockdata() {
    // Emptied first, so a repeat call leaves no duplicates.
    _BlockData.clear();
    _BlockData.push_back(std::make_shared<BlockDirt>());
    _BlockData.push_back(std::make_shared<BlockStone>());
    _BlockData.push_back(std::make_shared<BlockTree>());
    _BlockData.push_back(std::make_shared<BlockTreeLeave>());
    _BlockData.push_back(std::make_shared<BlockIron>());
    _BlockData.push_back(std::make_shared<BlockAir>());
}

// The list, not the caller, owns the result. Ids are compared because position differs from id:
// iron, id 6, sits at index 4.
const BlockBase* G_MapData::getBlockFromID(uint8_t block) const {
    for (const auto& kind : _BlockData) {
        if (kind->_id == block) return kind.get();
    }
    pf::Log::Error("id=" + std::to_string(block) + "に対応するブロックデータが見つからない");
    return nullptr;
}

glm::vec2 G_MapData::getTexUv(HOUGAKU hougaku, uint8_t block) const {
    const BlockBase* kind = getBlockFromID(block);
    return kind ? kind->getTexUv(hougaku) : glm::vec2(0.0f, 0.0f);
}

std::string G_MapData::getNameFromID(uint8_t block) const {
    const BlockBase* kind = getBlockFromID(block);
    return kind ? kind->_name : std::string();
}

std::shared_ptr<ItemBase> G_MapData::createItemFromID(uint8_t block) const {
    const BlockBase* kind = getBlockFromID(block);
    return kind ? kind->Clone() : nullptr;
}
