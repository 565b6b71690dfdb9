// The game's own menus, as the scenes build them, played with navigation alone:
// where the focus starts, that a box or window keeps it, and that presses do what
// the same buttons do under the mouse.
#include <string>

#include "scenes/FlowScenes.h"
#include "control/vp_FPInput.h"
#include "flow/G_WndConfigHandler.h"
#include "platform/fps/FPEventBus.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Widget.h"
#include "tests/flow/FlowFixture.h"

using namespace flow_test;

namespace {

// Up is positive y, as on the widgets' own axes. The third field is the press and the fourth is
// back.
const pf::UINavigation kUp{0, 1, false, false}, kDown{0, -1, false, false};
const pf::UINavigation kLeft{-1, 0, false, false}, kRight{1, 0, false, false};
const pf::UINavigation kPress{0, 0, true, false};

// Scenes are registered by name and built when loaded, so each test starts by loading the one it
// plays.
class GameMenuNavigationTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Register("scene_mainmenu", scene_mainmenu::Build);
        Register("scene_new_load", scene_new_load::Build);
        // These are registered with nothing in them, so their names exist without the content of
        // those scenes being built.
        for (const char* s : {"scene_event_op", "scene_game", "scene_credit"}) RegisterEmpty(s);
        // Only a player with the event bus and input, plus the game's windows: enough to open the
        // config window without a level around it.
        Register("play", [](pf::Engine& e) {
            pf::GameObject* player = e.CreateObject("AdvancedPlayer");
            player->AddComponent<pf::FPEventBus>();
            player->AddComponent<vp_FPInput>();
            BuildGameWindows(e);
        });
    }
    // One frame's navigation, handed over inside the frame as the GUI's own frame does.
    void Nav(const pf::UINavigation& nav) {
        InFrame([this, nav] { gui->Navigate(nav); });
    }
    // The slot menu with slot 1 saved before, and its delete box asked for.
    void OpenDeleteBoxOnASavedSlot() {
        // Makes slot 1 count as saved, so that a test can tell from IsNewData whether the box
        // deleted it. All three values go into the store before the scene loads.
        store().SetInt(G_GameData::SlotKey(1, G_GameData::kSaveCountSuffix), 3);
        store().SetInt(G_GameData::SlotKey(1, G_GameData::kDataVersionSuffix), 1);
        store().SetInt("_RecentSaveDataIndex", 1);
        Load("scene_new_load");
        Click("Delete");
    }
    std::string Focused() const {
        pf::Widget* w = gui->focusedWidget();
        return w ? w->gameObject()->name : "";
    }
    bool FocusIsInside(const std::string& window) const {
        pf::Widget* w = gui->focusedWidget();
        // Climbs from the focused widget through its parents, so a control nested at any depth
        // counts as inside. With no focus the loop never runs and the answer is false.
        for (const pf::Transform* t = w ? &w->transform() : nullptr; t; t = t->parent()) {
            if (t->gameObject()->name == window) return true;
        }
        return false;
    }
};

} // namespace

TEST_F(GameMenuNavigationTest, TitleAndSaveSlotsAreReachableAndPressable) {
    Load("scene_mainmenu");
    // The first input only picks the topmost button. The two after it really move, down to
    // btnSettings.
    Nav(kDown);
    EXPECT_EQ(Focused(), "Start");
    Nav(kDown);
    EXPECT_EQ(Focused(), "btnPlayTogether");
    Nav(kDown);
    EXPECT_EQ(Focused(), "btnSettings");
    // Two moves up return from btnSettings to Start, which is the button that the press then uses.
    Nav(kUp);
    Nav(kUp);
    Nav(kPress);
    Frame();
    ASSERT_EQ(scene(), "scene_new_load");
    EXPECT_EQ(Focused(), "") << "the focus does not outlive its scene";

    // A new scene begins without focus, so this picks Slot1 and it takes a second move to reach
    // Slot2.
    Nav(kRight);
    EXPECT_EQ(Focused(), "Slot1");
    Nav(kRight);
    Nav(kPress);
    EXPECT_EQ(Focused(), "Slot2");
    pf::Toggle* slot2 = Find("Slot2")->GetComponent<pf::Toggle>();
    EXPECT_TRUE(slot2->isOn());
    EXPECT_FALSE(Find("Slot1")->GetComponent<pf::Toggle>()->isOn()) << "one slot of the group on";
    Nav(kDown);
    EXPECT_EQ(Focused(), "Delete") << "straight below the middle slot";
    // Cancel stands to the right of Delete, so the press goes back to the title and deletes
    // nothing.
    Nav(kRight);
    Nav(kPress);
    Frame();
    EXPECT_EQ(scene(), "scene_mainmenu") << "Cancel goes back to the title";
}

TEST_F(GameMenuNavigationTest, TheDeleteBoxKeepsTheFocusUntilItCloses) {
    OpenDeleteBoxOnASavedSlot();
    ASSERT_TRUE(Shown("msgBox_delete"));
    // The box opened without focus, so this press only picks the OK button. If it pressed it too,
    // the slot would be deleted right here.
    Nav(kPress);
    EXPECT_EQ(Focused(), "btnDeleteOk");
    // Tries every direction, some of them twice, from both buttons. The menu's slots and buttons
    // are still behind the box and must not be reached.
    for (const pf::UINavigation& nav : {kUp, kLeft, kDown, kRight, kRight, kDown, kUp}) {
        Nav(nav);
        EXPECT_TRUE(FocusIsInside("msgBox_delete")) << Focused();
    }
    EXPECT_EQ(Focused(), "btnDeleteCancel");
    Nav(kPress);
    EXPECT_FALSE(Shown("msgBox_delete"));
    EXPECT_FALSE(data().IsNewData(1)) << "Keep kept the slot";
    // Lets a frame pass so that the focus on the hidden button is dropped. The press after it then
    // picks a widget of the menu and presses nothing.
    Frame();
    EXPECT_EQ(Focused(), "");
    Nav(kPress);
    EXPECT_EQ(Focused(), "Slot1") << "back among the menu's own";
}

TEST_F(GameMenuNavigationTest, TheConfigWindowKeepsTheFocusAndItsSlidersStep) {
    // The state and the pause are set before loading, and the config window is expected to be open
    // as soon as the scene is there.
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    pf::FPPause::Set(true);
    Load("play");
    ASSERT_TRUE(Shown("wndConfig"));
    Nav(kPress);
    EXPECT_EQ(Focused(), "sldVolume");
    pf::Slider* volume = G_WndConfigHandler::Ins()->volumeSlider();
    // Read from the slider and not assumed, so the check holds for whatever volume the game starts
    // with.
    const float before = volume->value();
    Nav(kLeft);
    EXPECT_NEAR(volume->value(), before - 0.05f, 1e-4f);
    EXPECT_NEAR(masterVolume(), volume->value(), 1e-4f) << "the window's own handler heard it";

    // Every way out of every control lands inside the window.
    for (int i = 0; i < 12; ++i) {
        // Twelve presses of down run through the controls and keep pushing at the lowest one,
        // where an escape to something behind the window would show.
        Nav(kDown);
        EXPECT_TRUE(FocusIsInside("wndConfig")) << Focused();
    }
    for (const pf::UINavigation& nav : {kRight, kUp, kRight, kUp, kLeft, kUp}) {
        Nav(nav);
        EXPECT_TRUE(FocusIsInside("wndConfig")) << Focused();
    }
}

// The pad's B presses the front layer's way back, wherever the focus is.
TEST_F(GameMenuNavigationTest, BackPressesTheFrontLayersWayBack) {
    const pf::UINavigation kBack{0, 0, false, true};
    OpenDeleteBoxOnASavedSlot();
    ASSERT_TRUE(Shown("msgBox_delete"));
    // No widget has been focused yet, so back has to find its button from the front layer and not
    // from the focus.
    Nav(kBack);
    EXPECT_FALSE(Shown("msgBox_delete")) << "the box's Keep, not the menu's Cancel under it";
    EXPECT_FALSE(data().IsNewData(1));
    EXPECT_EQ(scene(), "scene_new_load");
    Frame();
    // With the box gone, the menu is the front layer, and the same input now leads to its Cancel.
    Nav(kBack);
    Frame();
    EXPECT_EQ(scene(), "scene_mainmenu") << "then the menu's Cancel";
    Nav(kBack);
    Frame();
    EXPECT_EQ(scene(), "scene_mainmenu") << "the title has no way back: nothing happens";

    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    pf::FPPause::Set(true);
    Load("play");
    ASSERT_TRUE(Shown("wndConfig"));
    // In the config window the way back is the button that resumes play, so the effect shows in
    // the game state and not in a change of scene.
    Nav(kBack);
    EXPECT_EQ(G_GameState::Instance()._GAME_STATE, GAME_STATE::GAMEPLAY) << "Resume";
}
