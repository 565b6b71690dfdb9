/*
 * Checks the registry of block kinds and the plain items copied from it. The fixture loads a scene
 * whose callback creates the registry component, and the tests then look kinds up by id and
 * compare names, hardness and tiles, or read the log for ids that have no kind. The item tests
 * need no engine: they pin down what a clone keeps, what marks an empty slot, and which ids count
 * as blocks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "world/AtlasTiles.h"
#include "world/BlockKinds.h"
#include "world/G_MapData.h"
#include "world/ItemEmpty.h"
#include "world/ItemNiku.h"

using pf::Log;

namespace {

// The tail of the logged error, which follows the id, as in "id=7" and then this text; it must
// match the logged wording exactly.
const std::string kNotFound = "に対応するブロックデータが見つからない";

// The log is shared by the whole program, so it is cleared before each test. The engine owns the
// component; data only points at it and is filled in while the scene loads.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        engine.RegisterScene("s", [this](pf::Engine& e) { data = e.CreateObject("MapData")->AddComponent<G_MapData>(); });
        engine.LoadScene("s");
    }
    pf::Engine engine;
    G_MapData* data = nullptr;
};

// No step runs before the ids are read, so the list must be complete once the scene is loaded. A
// second init must leave 6 kinds, not 12.
TEST_F(CatalogueTest, RegistryIsBuiltWhenCreatedDirtFirstAirLast) {
    ASSERT_EQ(G_MapData::Ins(), data);
    std::vector<int> ids;
    for (const auto& kind : data->_BlockData) ids.push_back(kind->_id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 6, 0}));
    data->init_blockdata();  // afresh, not appended
    EXPECT_EQ(data->_BlockData.size(), 6u);
}

// One expected kind. The faces stand in the order of the HOUGAKU values, because the test casts
// the array index to that type.
struct KindRow {
    uint8_t id;
    const char* name;
    int katasa;
    glm::vec2 icon;
    glm::vec2 faces[6];  // Top, Bottom, North, East, West, South
};

// Ids 3 and 4 are both named "tree" and differ in hardness and tiles, so a name does not identify
// a kind.
TEST_F(CatalogueTest, EveryKindHasItsNameHardnessIconAndFaceTiles) {
    using atlas::Coord;
    const glm::vec2 t0{0, 0}, dirtCap = Coord(atlas::kDirtTop), dirtSide = Coord(atlas::kDirtSide),
                    stone = Coord(atlas::kStone), ring = Coord(atlas::kTrunkTop), bark = Coord(atlas::kTrunkSide),
                    leaf = Coord(atlas::kLeaves), iron = Coord(atlas::kIron);
    const KindRow rows[] = {
        {0, "air", 0, t0, {t0, t0, t0, t0, t0, t0}},
        {1, "dirt", 5, dirtSide, {dirtCap, dirtCap, dirtSide, dirtSide, dirtSide, dirtSide}},
        {2, "stone", 5, stone, {stone, stone, stone, stone, stone, stone}},
        {3, "tree", 5, bark, {ring, ring, bark, bark, bark, bark}},
        {4, "tree", 1, leaf, {leaf, leaf, leaf, leaf, leaf, leaf}},
        {6, "Iron", 100, iron, {iron, iron, iron, iron, iron, iron}},
    };
    for (const KindRow& r : rows) {
        SCOPED_TRACE("id " + std::to_string(r.id));
        const BlockBase* kind = data->getBlockFromID(r.id);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->_name, r.name);
        EXPECT_EQ(data->getNameFromID(r.id), r.name);
        EXPECT_EQ(kind->_katasa, r.katasa);
        EXPECT_EQ(kind->_uv2d, r.icon);
        EXPECT_EQ(kind->_Count, 1);
        for (int f = 0; f < 6; ++f) {
            EXPECT_EQ(data->getTexUv(HOUGAKU(f), r.id), r.faces[f]) << "face " << f;
        }
    }
    // Air's tile (0, 0) is also what an unknown id yields, so the log has to show that every row
    // was really found.
    EXPECT_FALSE(Log::Contains(kNotFound));
}

TEST_F(CatalogueTest, IdsWithoutABlockKindLogAndYieldNothing) {
    // 5 is the id of an item that is not a block, 7 lies just past the highest block id, and 255
    // is the largest value the id type holds.
    for (int id : {5, 7, 255}) {
        // Cleared each round, so a message from the round before cannot satisfy the check.
        Log::Clear();
        EXPECT_EQ(data->getBlockFromID(uint8_t(id)), nullptr);
        EXPECT_TRUE(Log::Contains("id=" + std::to_string(id) + kNotFound)) << id;
        EXPECT_EQ(data->createItemFromID(uint8_t(id)), nullptr);
        EXPECT_EQ(data->getNameFromID(uint8_t(id)), "");
        EXPECT_EQ(data->getTexUv(HOUGAKU::Top, uint8_t(id)), glm::vec2(0, 0));
    }
    EXPECT_EQ(Log::Lines().back().level, pf::LogLevel::Error);
}

// The typeid check demands exactly ItemBase, so a copy that was still a block would fail. Setting
// one count to 42 must leave the other copy, the registered kind and later items at 1.
TEST_F(CatalogueTest, CreatedItemsArePlainIndependentCopies) {
    std::shared_ptr<ItemBase> a = data->createItemFromID(6);
    std::shared_ptr<ItemBase> b = data->createItemFromID(6);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(typeid(*a), typeid(ItemBase));
    EXPECT_EQ(dynamic_cast<BlockBase*>(a.get()), nullptr);
    EXPECT_EQ(a->_id, 6);
    EXPECT_EQ(a->_name, "Iron");
    EXPECT_EQ(a->_Count, 1);
    EXPECT_EQ(a->_uv2d, atlas::Coord(atlas::kIron));
    EXPECT_NE(a.get(), b.get());
    a->_Count = 42;
    EXPECT_EQ(b->_Count, 1);
    EXPECT_EQ(data->getBlockFromID(6)->_Count, 1);
    EXPECT_EQ(data->createItemFromID(6)->_Count, 1);
}

TEST(ItemKinds, CloneCopiesTheItemFieldsIntoAPlainItem) {
    ItemNiku meat;
    // A count of 7 tells a copied field from the 1 that other new items start with.
    meat._Count = 7;
    std::shared_ptr<ItemBase> copy = meat.Clone();
    EXPECT_EQ(typeid(*copy), typeid(ItemBase));
    EXPECT_EQ(copy->_id, 5);
    EXPECT_EQ(copy->_name, "");
    EXPECT_EQ(copy->_uv2d, atlas::Coord(atlas::kMeat));
    EXPECT_EQ(copy->_Count, 7);
    EXPECT_EQ(ItemBase::_cap, 999);
    EXPECT_EQ(ItemBase::TEX_HW, 32);
}

// Emptiness goes by class and not by id, so a slot must hold the shared instance itself: neither a
// cloned air block nor a clone of the empty item counts as empty.
TEST(ItemKinds, EmptySlotIsOneSharedObjectRecognisedByClass) {
    const auto& empty = ItemEmpty::Instance();
    EXPECT_EQ(empty.get(), ItemEmpty::Instance().get());
    EXPECT_EQ(empty->_id, 0);
    EXPECT_EQ(empty->_Count, 1);
    EXPECT_EQ(empty->_name, "");
    EXPECT_EQ(empty->_uv2d, glm::vec2(0, 0));
    // All 36 slots point at the same object; assigning slot 3 swaps that one pointer and leaves
    // the others alone.
    std::vector<std::shared_ptr<ItemBase>> slots(36, ItemEmpty::Instance());
    slots[3] = BlockAir().Clone();  // id 0 too, but a real item
    EXPECT_TRUE(ItemEmpty::IsEmpty(slots[0].get()));
    EXPECT_FALSE(ItemEmpty::IsEmpty(slots[3].get()));
    EXPECT_FALSE(ItemEmpty::IsEmpty(empty->Clone().get()));  // a clone is a plain item
}

TEST(ItemKinds, KnownBlockIdsAreExactlyTheBlockKinds) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int id = 0; id < 256; ++id) {
        bool expected = id <= 4 || id == 6;
        EXPECT_EQ(IsBlockKindId(uint8_t(id)), expected) << id;
    }
}

} // namespace
