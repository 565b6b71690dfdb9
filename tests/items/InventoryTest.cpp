// The player's inventory: the starting items and where AddItem puts an item.
#include "tests/items/ItemsFixture.h"

namespace {

// Checks the slot rules of AddItem against the fixture's player, with no window built. The tests
// write stacks straight into the slot vector, call AddItem, and compare the slots by object
// identity and by count. Both are needed because slots hold shared pointers: stacking changes a
// count inside an object that stays where it is.
class Inventory : public ItemsFixture {
protected:
    struct Stack {
        int slot;
        uint8_t id;
        int count;
    };
    // Puts stacks into slots; the rest stay as they are.
    void Fill(const std::vector<Stack>& stacks) {
        // Makes a new object for the slot, so the stack that lay there is replaced rather than
        // altered and no two filled slots share a count.
        for (const Stack& s : stacks) inventory->_inventry[size_t(s.slot)] = Item(s.id, s.count);
    }
    void FillAll(uint8_t id, int count) {
        for (int i = 0; i < G_PlyaerData::kSlotCount; ++i) Fill({{i, id, count}});
    }
};

TEST_F(Inventory, StartsWithStoneDirtAndTreeAndThirtyThreeFreeSlots) {
    const auto& inv = inventory->_inventry;
    ASSERT_EQ(inv.size(), 36u);
    // Slot order, not id order: stone (2), dirt (1), tree (3).
    const uint8_t ids[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ItemEmpty::IsEmpty(inv[size_t(i)].get())) << i;
        EXPECT_EQ(inv[size_t(i)]->_id, ids[i]) << i;
        EXPECT_EQ(inv[size_t(i)]->_Count, 1) << i;
    }
    for (size_t i = 3; i < inv.size(); ++i) {
        EXPECT_EQ(inv[i].get(), ItemEmpty::Instance().get()) << "every free slot holds the one empty object: " << i;
    }
}

TEST_F(Inventory, AddItemStacksIntoTheFirstSlotWithRoomElseTheFirstFreeSlot) {
    struct Case {
        const char* what;
        std::vector<Stack> before;  // on top of the starting items
        uint8_t id;
        int count;
        int slot;       // where it lands
        int slotCount;  // that slot's count afterwards
    };
    // A stack takes the whole amount or none of it, and only if the sum stays below 999. In the
    // last row 995 + 5 = 1000 rules out slot 0, so the stone goes to slot 4 (3 + 5 = 8) although
    // slot 3 is free.
    const Case cases[] = {
        {"stone onto the starting stone", {}, 2, 1, 0, 2},
        {"a whole amount at once", {}, 2, 5, 0, 6},
        {"iron opens the first free slot", {}, 6, 1, 3, 1},
        {"998 + 1 is not below 999: a new stack", {{0, 2, 998}}, 2, 1, 3, 1},
        {"997 + 2 is not below 999 either", {{0, 2, 997}}, 2, 2, 3, 2},
        {"997 + 1 still fits", {{0, 2, 997}}, 2, 1, 0, 998},
        {"a full stack is passed over for a later one", {{0, 2, 998}, {5, 2, 10}}, 2, 1, 5, 11},
        {"no partial filling, and a stack with room beats an earlier free slot",
         {{0, 2, 995}, {4, 2, 3}}, 2, 5, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to the starting items, so no case sees what the one before it left.
        inventory->InitInventry();
        Fill(c.before);
        std::vector<std::shared_ptr<ItemBase>> was = inventory->_inventry;
        // The copy above shares its items with the inventory, so a count that changes would change
        // there too; the numbers are kept apart.
        std::vector<int> counts;
        for (const auto& s : was) counts.push_back(s->_Count);

        auto item = Item(c.id, c.count);
        ASSERT_TRUE(inventory->AddItem(item));
        const auto& now = inventory->_inventry;
        EXPECT_EQ(now[size_t(c.slot)]->_id, c.id);
        EXPECT_EQ(now[size_t(c.slot)]->_Count, c.slotCount);
        if (ItemEmpty::IsEmpty(was[size_t(c.slot)].get())) {
            EXPECT_EQ(now[size_t(c.slot)], item) << "a free slot takes the very object";
        }
        for (size_t i = 0; i < now.size(); ++i) {
            if (int(i) == c.slot) continue;
            EXPECT_EQ(now[i], was[i]) << "slot " << i << " untouched";
            EXPECT_EQ(now[i]->_Count, counts[i]) << "slot " << i << " untouched";
        }
    }
    // All free slots share this object, so stacking onto it once would show in every one of them.
    EXPECT_EQ(ItemEmpty::Instance()->_Count, 1);
}

TEST_F(Inventory, AFullInventoryRefusesTheItemAndChangesNothing) {
    // 998 + 1 reaches 999, so not even a single iron fits.
    FillAll(6, 998);  // iron stacks with no room
    std::vector<std::shared_ptr<ItemBase>> was = inventory->_inventry;
    EXPECT_FALSE(inventory->HasRoomFor(*Item(6)));
    EXPECT_FALSE(inventory->AddItem(Item(6)));
    EXPECT_FALSE(inventory->AddItem(Item(2)));
    // Compares pointers, which a changed count would not disturb; hence the loop after it.
    EXPECT_EQ(inventory->_inventry, was);
    for (const auto& s : inventory->_inventry) EXPECT_EQ(s->_Count, 998);
}

TEST_F(Inventory, TheFreeSlotMarkerIsNeverStackedOnto) {
    // An item of id 0 (which block breaking no longer makes) would match the marker's id.
    auto odd = std::make_shared<ItemBase>(uint8_t(0), "odd", glm::vec2(4.0f, 0.0f));
    ASSERT_TRUE(inventory->AddItem(odd));
    EXPECT_EQ(inventory->_inventry[3], odd);
    EXPECT_EQ(ItemEmpty::Instance()->_Count, 1);
    EXPECT_TRUE(ItemEmpty::IsEmpty(inventory->_inventry[4].get()));
    EXPECT_FALSE(inventory->AddItem(ItemEmpty::Instance())) << "the marker itself is no item";
    EXPECT_FALSE(inventory->AddItem(nullptr));
}

} // namespace
