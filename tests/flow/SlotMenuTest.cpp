// The title menu and the save-slot menu as the game builds them: the title's
// buttons, which slot the menu preselects, Start on no slot, and the delete
// confirmation box.
#include "scenes/FlowScenes.h"
#include "flow/Msgbox_deleteOk.h"
#include "flow/menu_new_loat_btnEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "flow/MenuKit.h"
#include "sound/G_SoundManager.h"
#include "tests/flow/FlowFixture.h"

using namespace flow_test;

namespace {

// Drives the two menus by button name and checks where each press leads. The title and slot menu
// are built by the game's own functions, while the scenes they lead to are empty, so the scene
// name alone tells the choice made. What the menu should find goes into the store before the scene
// is loaded; afterwards the tests read the toggles, the log, the store-backed slot data and the
// sound manager, which lives on across scene changes.
class SlotMenuTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Register("scene_mainmenu", scene_mainmenu::Build);
        Register("scene_new_load", scene_new_load::Build);
        for (const char* s : {"scene_event_op", "scene_game", "scene_credit"}) RegisterEmpty(s);
    }
    void OpenSlots(int recent) {
        store().SetInt("_RecentSaveDataIndex", recent);  // what the menu's music starter loads
        Load("scene_new_load");
    }
    // The slots whose toggle is on, by number.
    std::vector<int> SlotsOn() {
        std::vector<int> on;
        for (pf::GameObject* slot : engine->FindGameObjectsWithTag("GuiToggle")) {
            // The number is dereferenced unchecked, so a slot that is on must have a readable
            // number on its label.
            if (slot->GetComponent<pf::Toggle>()->isOn()) on.push_back(*menu_new_loat_btnEvents::SlotNumber(*slot));
        }
        return on;
    }
    void Choose(int number) {
        for (pf::GameObject* slot : engine->FindGameObjectsWithTag("GuiToggle"))
            slot->GetComponent<pf::Toggle>()->SetIsOn(menu_new_loat_btnEvents::SlotNumber(*slot) == number);
    }
    menu_new_loat_btnEvents& menu() { return *engine->FindObjectOfType<menu_new_loat_btnEvents>(); }
    void MakeSaved(int slot) {
        // Writes the two keys straight to the store, so the slot counts as saved although no world
        // was written.
        store().SetInt(G_GameData::SlotKey(slot, G_GameData::kSaveCountSuffix), 3);
        store().SetInt(G_GameData::SlotKey(slot, G_GameData::kDataVersionSuffix), 1);
    }
    bool Saved(int slot) { return !data().IsNewData(slot); }
};

} // namespace

TEST_F(SlotMenuTest, TitleButtonsGoToTheirScenesAndTheMusicStarts) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"Start", "scene_new_load"}, Case{"Credit", "scene_credit"}}) {
        SCOPED_TRACE(c.button);
        // Loaded anew for each case, because the click before has left the title.
        Load("scene_mainmenu");
        G_SoundManager* sound = G_SoundManager::Ins();
        ASSERT_NE(sound, nullptr);
        sound->FinishMusic();  // asked for while it was being made: starts once it is
        ASSERT_FALSE(sound->BGM.empty());
        EXPECT_EQ(sound->BGMsource.clip(), sound->BGM[0]);
        Click(c.button);
        EXPECT_EQ(scene(), c.scene);
    }
    Load("scene_mainmenu");
    Click("Exit");
    EXPECT_TRUE(engine->quitRequested());
}

// Each press of a menu button is heard as the menu's tick, once, also when the
// press changes the scene.
TEST_F(SlotMenuTest, EveryMenuButtonPressTicksOnce) {
    Load("scene_mainmenu");
    G_SoundManager* sound = G_SoundManager::Ins();
    ASSERT_NE(sound, nullptr);
    // Ties the constant to the sound's name; without this the counts below could belong to another
    // sound.
    ASSERT_EQ(sound->SEIndex("menu_click"), menu_kit::kClickSound);
    EXPECT_EQ(sound->PlayedSE(menu_kit::kClickSound), 0);
    Click("Start");
    ASSERT_EQ(scene(), "scene_new_load");
    EXPECT_EQ(sound->PlayedSE(menu_kit::kClickSound), 1);
    Click("Cancel");
    ASSERT_EQ(scene(), "scene_mainmenu");
    EXPECT_EQ(G_SoundManager::Ins(), sound) << "the manager lives on";
    EXPECT_EQ(sound->PlayedSE(menu_kit::kClickSound), 2);
    // Ten idle frames would bring out a tick that repeats or comes late.
    Frames(10);
    EXPECT_EQ(sound->PlayedSE(menu_kit::kClickSound), 2) << "nothing more without a press";
}

TEST_F(SlotMenuTest, TheMusicStarterRestoresTheStoredVolume) {
    store().SetFloat("volume", 0.3f);
    Load("scene_mainmenu");
    EXPECT_FLOAT_EQ(masterVolume(), 0.3f);
}

TEST_F(SlotMenuTest, TheRecentSlotIsTheOneSwitchedOn) {
    struct Case {
        int recent;
        std::vector<int> on;
    };
    // With -1 or 7 no toggle matches, so none is on, yet the log still shows the number as it was
    // stored.
    for (const Case& c : {Case{2, {2}}, Case{3, {3}}, Case{-1, {}}, Case{7, {}}}) {
        SCOPED_TRACE(c.recent);
        // Cleared each round, so the line looked for must come from this load.
        pf::Log::Clear();
        OpenSlots(c.recent);
        EXPECT_EQ(SlotsOn(), c.on);
        EXPECT_TRUE(pf::Log::Contains("def data : " + std::to_string(c.recent)));
    }
}

TEST_F(SlotMenuTest, StartWithNoSlotOnLogsErrorAndGoesOnWithSlotMinusOne) {
    OpenSlots(-1);
    Click("Start");
    EXPECT_TRUE(pf::Log::Contains("error"));
    EXPECT_TRUE(pf::Log::Contains("GameData -1 Load"));
    EXPECT_EQ(data()._NowSaveData, -1);
    EXPECT_EQ(scene(), "scene_event_op") << "slot -1 has no saves: it counts as new";
}

TEST_F(SlotMenuTest, DeleteAsksFirstAndCancelKeepsTheSlot) {
    MakeSaved(1);
    OpenSlots(1);
    ASSERT_FALSE(Shown("msgBox_delete"));
    // Cleared after the menu has opened, so the message checked below comes from the press of
    // Delete.
    pf::Log::Clear();
    Click("Delete");
    EXPECT_TRUE(Shown("msgBox_delete"));
    EXPECT_TRUE(pf::Log::Contains("Msgbox_deleteOkis nothing")) << "the hidden box was looked for first";
    Click("btnDeleteCancel");
    EXPECT_FALSE(Shown("msgBox_delete"));
    EXPECT_TRUE(Saved(1));

    // The box lives on once woken: the second time it is found at once.
    pf::Log::Clear();
    Click("Delete");
    EXPECT_TRUE(Shown("msgBox_delete"));
    EXPECT_FALSE(pf::Log::Contains("is nothing"));
}

TEST_F(SlotMenuTest, OkDeletesTheSlotSelectedWhenOkIsPressed) {
    MakeSaved(1);
    MakeSaved(3);
    OpenSlots(1);
    Click("Delete");
    // Slot 1 was on when Delete was pressed and slot 3 is on at OK; slot 3 goes, so the selection
    // is read at OK and not remembered from Delete.
    Choose(3);  // the choice changes while the box is up
    Click("btnDeleteOk");
    EXPECT_FALSE(Shown("msgBox_delete"));
    EXPECT_TRUE(Saved(1));
    EXPECT_FALSE(Saved(3));
}

TEST_F(SlotMenuTest, DeleteWithoutASlotOrOnSlotZeroDoesNothing) {
    MakeSaved(1);
    OpenSlots(-1);
    Click("Delete");
    EXPECT_FALSE(Shown("msgBox_delete"));

    // Slot numbers below 1 are never deleted.
    Find("Slot1")->transform().Find("lblNo")->gameObject()->GetComponent<pf::Label>()->text = "0";
    // The first slot now reads as 0, so this switches it on and the others off.
    Choose(0);
    Click("Delete");
    EXPECT_FALSE(Shown("msgBox_delete"));
    EXPECT_TRUE(Saved(1));
}

TEST_F(SlotMenuTest, CancelGoesBackToTheTitle) {
    OpenSlots(1);
    Click("Cancel");
    EXPECT_EQ(scene(), "scene_mainmenu");
}

TEST_F(SlotMenuTest, SlotNumbersAreWholeDecimalNumbersOnTheLabel) {
    pf::GameObject* slot = engine->CreateObject("Slot");
    pf::Label* label = engine->CreateObject("lblNo", slot)->AddComponent<pf::Label>();
    struct Case {
        const char* text;
        std::optional<int> number;
    };
    // The whole text must be a number: "2a" gives none rather than 2, and a leading space is
    // refused too.
    for (const Case& c : {Case{"12", 12}, Case{"-1", -1}, Case{"", std::nullopt}, Case{"2a", std::nullopt},
                          Case{" 3", std::nullopt}}) {
        label->text = c.text;
        EXPECT_EQ(menu_new_loat_btnEvents::SlotNumber(*slot), c.number) << '"' << c.text << '"';
    }
    // A slot without the lblNo child gives no number instead of failing.
    EXPECT_EQ(menu_new_loat_btnEvents::SlotNumber(*engine->CreateObject("NoLabel")), std::nullopt);
}
