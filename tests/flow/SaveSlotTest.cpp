// Save slots that hold a world: starting a slot makes it current, save-and-exit
// writes its world and counts the save, entering play again brings that world
// back (a new slot gets a generated one), and deleting the slot from the menu
// forgets its keys and its world.
#include <filesystem>
#include <fstream>

#include "scenes/FlowScenes.h"
#include "flow/SaveSlot.h"
#include "flow/SlotWorldLoader.h"
#include "tests/flow/FlowFixture.h"
#include "tests/flow/SavingPlayScene.h"
#include "world/G_MapData.h"
#include "world/G_World.h"

using namespace flow_test;
namespace fs = std::filesystem;

namespace {

// A cell high in the sky: air in every generated world, so a block there can
// only have come from a save.
constexpr glm::ivec3 kMark{5, 31, 5};
constexpr uint8_t kStone = 2;

class SaveSlotTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterEmpty("scene_mainmenu");
        RegisterEmpty("scene_event_op");
        Register("scene_new_load", scene_new_load::Build);
        Register("scene_game", BuildSavingPlayScene);
    }

    // Into play on the slot as the slot menu leaves it, the configuration window open.
    void Play(int slot) {
        data().GameSaveData_LoadSave(true, slot);
        data()._NowSaveData = slot;
        G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
        Load("scene_game");
    }
    G_World& world() { return *G_World::Ins(); }
    uint8_t mark() { return world().Block(kMark.x, kMark.y, kMark.z); }
    void PlaceMark() { world().SetBlock(glm::vec3(kMark), kStone); }
    bool WorldFileOf(int slot) { return fs::exists(dir / ("slot" + std::to_string(slot)) / "world.dat"); }
};

} // namespace

TEST_F(SaveSlotTest, ANewSlotPlaysANewWorldAndSaveAndExitKeepsItForTheNextVisit) {
    Play(2);
    EXPECT_TRUE(pf::Log::Contains("save slot 2: new world"));
    ASSERT_EQ(mark(), 0) << "the generated world has air there";
    PlaceMark();
    Click("SaveExit");
    ASSERT_EQ(scene(), "scene_mainmenu");
    EXPECT_TRUE(WorldFileOf(2));
    EXPECT_EQ(store().GetInt("2_saveCount", -99), 1) << "the first save counts 1, whatever the settings saves wrote";
    EXPECT_FALSE(data().IsNewData(2));
    EXPECT_EQ(data()._RecentSaveDataIndex, 2);

    Play(2);
    EXPECT_EQ(mark(), kStone) << "the slot's own world came back";
    Click("SaveExit");
    EXPECT_EQ(store().GetInt("2_saveCount", -99), 2);

    Play(3);  // another slot is not touched by slot 2's world
    EXPECT_EQ(mark(), 0);
    EXPECT_FALSE(WorldFileOf(3));
}

TEST_F(SaveSlotTest, StartInTheSlotMenuMakesTheSlotCurrentAndPicksStoryOrPlay) {
    struct Case {
        const char* what;
        bool saved;
        const char* scene;
    };
    for (const Case& c : {Case{"new slot", false, "scene_event_op"}, Case{"saved slot", true, "scene_game"}}) {
        SCOPED_TRACE(c.what);
        if (c.saved) store().SetInt("3_saveCount", 4);
        store().SetInt("_RecentSaveDataIndex", 3);  // the menu's music starter loads it
        Load("scene_new_load");
        Click("Start");
        EXPECT_EQ(scene(), c.scene);
        EXPECT_EQ(data()._NowSaveData, 3);
        EXPECT_TRUE(pf::Log::Contains("GameData 3 Load"));
    }
}

TEST_F(SaveSlotTest, DeletingTheSelectedSlotForgetsItsKeysAndItsWorld) {
    Play(1);
    PlaceMark();
    Click("SaveExit");
    ASSERT_TRUE(WorldFileOf(1));
    store().SetInt("3_saveCount", 5);

    Load("scene_new_load");  // save-and-exit left slot 1 as the recent one
    Click("Delete");
    ASSERT_TRUE(Shown("msgBox_delete"));
    Click("btnDeleteOk");
    EXPECT_FALSE(Shown("msgBox_delete"));
    EXPECT_FALSE(WorldFileOf(1));
    EXPECT_FALSE(store().HasKey("1_saveCount"));
    EXPECT_FALSE(store().HasKey("1_dataVersion"));
    EXPECT_TRUE(data().IsNewData(1));
    EXPECT_EQ(store().GetInt("3_saveCount", 0), 5) << "other slots stay";

    Play(1);
    EXPECT_EQ(mark(), 0) << "a deleted slot starts over in a new world";
}

TEST_F(SaveSlotTest, ABrokenWorldFileLeavesTheGeneratedWorld) {
    {
        const std::string path = G_GameData::SlotWorldFileName(2);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << "not a world";
    }
    Play(2);
    EXPECT_TRUE(pf::Log::Contains("world file"));
    EXPECT_EQ(world()._worldX, 32);
    EXPECT_EQ(mark(), 0);
}

TEST_F(SaveSlotTest, WithoutACurrentSlotOnlyTheSettingsAreSaved) {
    Play(SaveSlot::kNoSlot);
    PlaceMark();
    Click("SaveExit");
    EXPECT_EQ(scene(), "scene_mainmenu");
    EXPECT_FALSE(store().HasKey("-1_dataVersion")) << "no slot save";
    EXPECT_FALSE(fs::exists(dir / "slot-1")) << "and no world file";
    EXPECT_TRUE(store().HasKey("volume"));
}
