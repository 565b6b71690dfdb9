// Drops lying in the world: taken when the player comes close, with the sound and
// the log line, unless paused or the inventory has no room.
#include "platform/fps/FPPause.h"
#include "tests/items/ItemsFixture.h"

namespace {

// Writes a line when its object goes, so a test can see where that falls among
// the other lines.
class DestroyProbe : public pf::ComponentT<DestroyProbe> {
public:
    void OnDestroy() override { pf::Log::Info("probe: drop destroyed"); }
};

class Pickup : public ItemsFixture {
protected:
    pf::GameObject* DropAt(float distance, std::shared_ptr<ItemBase> item) {
        return G_DropItemUtil::DropItem(*StillDropTemplate(), playerStart + glm::vec3(distance, 0.0f, 0.0f),
                                        std::move(item));
    }
    static int LineIndex(std::string_view text) {
        const auto& lines = pf::Log::Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return int(i);
        return -1;
    }
};

TEST_F(Pickup, TakenOnlyStrictlyInsideThePickupDistance) {
    struct Case {
        float distance;
        bool taken;
    };
    for (Case c : {Case{1.5f, false}, Case{1.49f, true}, Case{3.0f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.distance);
        inventory->InitInventry();
        pf::Ref<pf::GameObject> drop = DropAt(c.distance, Item(2));
        StepFrames(1);
        EXPECT_EQ(!drop, c.taken);
        EXPECT_EQ(inventory->_inventry[0]->_Count, c.taken ? 2 : 1);
        if (drop) pf::Engine::Get().Destroy(drop.get());
    }
}

TEST_F(Pickup, PlaysTheSoundStacksLogsThenGoes) {
    G_SoundManager* sound = AddSoundManager();
    pf::GameObject* tmpl = StillDropTemplate();
    tmpl->AddComponent<DestroyProbe>();
    pf::Ref<pf::GameObject> drop = DropAt(1.0f, Item(2));
    pf::Log::Clear();

    StepFrames(1);
    EXPECT_FALSE(drop);
    EXPECT_EQ(inventory->_inventry[0]->_Count, 2) << "stacked onto the starting stone";
    EXPECT_EQ(sound->SEsources[0].clip(), sound->SE[0]) << "effect 0 played";
    EXPECT_EQ(sound->SEsources.BusyCount(engine.time().unscaledTime), 1);
    // Without a window AddItem's cell refresh leaves a line of its own, which shows
    // when the inventory took the item.
    int added = LineIndex("GUIItemSellsis nothing");
    int logged = LineIndex("dropImteID:2");
    int gone = LineIndex("probe: drop destroyed");
    ASSERT_GE(added, 0);
    EXPECT_LT(added, logged);
    EXPECT_LT(logged, gone);
    EXPECT_EQ(pf::Log::Count("dropImteID:2"), 1);
}

TEST_F(Pickup, NothingIsTakenWhilePaused) {
    pf::Ref<pf::GameObject> drop = DropAt(0.5f, Item(6));
    pf::FPPause::Set(true);
    StepFrames(5);
    EXPECT_TRUE(drop);
    EXPECT_TRUE(ItemEmpty::IsEmpty(inventory->_inventry[3].get()));
    pf::FPPause::Set(false);
    StepFrames(1);
    EXPECT_FALSE(drop);
    EXPECT_EQ(inventory->_inventry[3]->_id, 6);
}

TEST_F(Pickup, ADropTheInventoryCannotHoldStaysAndIsTakenOnceThereIsRoom) {
    G_SoundManager* sound = AddSoundManager();
    for (auto& slot : inventory->_inventry) slot = Item(6, 998);  // full of iron with no room
    auto stone = Item(2);
    pf::Ref<pf::GameObject> drop = DropAt(0.5f, stone);
    pf::Log::Clear();

    StepFrames(5);
    EXPECT_TRUE(drop) << "left where it lies";
    EXPECT_EQ(pf::Log::Count("dropImteID:2"), 0);
    EXPECT_EQ(sound->SEsources.BusyCount(engine.time().unscaledTime), 0) << "no pickup sound";
    for (const auto& slot : inventory->_inventry) EXPECT_EQ(slot->_id, 6);

    // The player walks off, makes room, and comes back.
    player->transform().localPosition = playerStart + glm::vec3(0.0f, 0.0f, 10.0f);
    inventory->_inventry[7] = ItemEmpty::Instance();
    StepFrames(3);
    EXPECT_TRUE(drop) << "too far away";
    player->transform().localPosition = playerStart;
    StepFrames(1);
    EXPECT_FALSE(drop);
    EXPECT_EQ(inventory->_inventry[7], stone);
    EXPECT_EQ(pf::Log::Count("dropImteID:2"), 1);
    EXPECT_EQ(sound->SEsources.BusyCount(engine.time().unscaledTime), 1);
}

TEST_F(Pickup, ABrokenBlockEndsUpInTheInventory) {
    // The whole road: strikes, the drop falls, the player walks up to it.
    const glm::ivec3 cell = SurfaceCell(64, 60);
    const int kind = BlockAt(cell);
    Strikes(cell, 6);
    ASSERT_EQ(Drops().size(), 1u);
    pf::Ref<pf::GameObject> drop = Drops()[0]->gameObject();
    StepFrames(50);
    ASSERT_TRUE(drop);
    player->transform().localPosition = drop->transform().position() + glm::vec3(1.0f, 0.0f, 0.0f);
    StepFrames(1);
    EXPECT_FALSE(drop);
    EXPECT_TRUE(pf::Log::Contains("dropImteID:" + std::to_string(kind)));
    const int slot = kind == 2 ? 0 : kind == 1 ? 1 : 3;  // stone and dirt stack onto the starting ones
    EXPECT_EQ(inventory->_inventry[size_t(slot)]->_id, kind);
    EXPECT_EQ(inventory->_inventry[size_t(slot)]->_Count, slot < 3 ? 2 : 1);
}

} // namespace
