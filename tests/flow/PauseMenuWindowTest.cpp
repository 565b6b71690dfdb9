// The pause menu as the player meets it: Escape shows the game's own window over
// play, paused; Resume and Escape close it; Settings opens the configuration window
// in its place; both ways out save the slot first, and a save that fails leaves the
// menu for the configuration window's reason, Retry and Quit without saving.
#include <filesystem>
#include <fstream>

#include "core/G_GameState.h"
#include "flow/PauseMenuWindow.h"
#include "platform/fps/FPPause.h"
#include "platform/ui/PauseMenu.h"
#include "tests/flow/FlowFixture.h"
#include "tests/flow/SavingPlayScene.h"

using namespace flow_test;
namespace fs = std::filesystem;

namespace {

// Drives the pause menu with key events and clicks, in a scene that pairs a saving play scene with
// a pf::PauseMenu on its own object. The menu's windowOpen callback reads the shared game state,
// so any state but GAMEPLAY counts as an open window. The tests then compare four things that must
// agree: which window shows, the game state, the pause flag, and what reached the store or the
// slot folder.
class PauseMenuWindowTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterEmpty("scene_mainmenu");
        Register("scene_game", [](pf::Engine& e) {
            BuildSavingPlayScene(e);
            e.CreateObject("Player")->AddComponent<pf::PauseMenu>([](pf::PauseMenu& m) {
                m.windowOpen = [] { return G_GameState::Instance()._GAME_STATE != GAME_STATE::GAMEPLAY; };
            });
        });
        // Must follow FlowFixture::SetUp, which resets the slot to -1; slot 1 is what SlotWorld
        // and the "1_saveCount" key below refer to.
        data()._NowSaveData = 1;
        Load("scene_game");
    }
    // Press and release take a frame each, so a second call is a new press and not a held key.
    void Escape() {
        Frame({pf::test::KeyEvent(pf::Key::Escape, true)});
        Frame({pf::test::KeyEvent(pf::Key::Escape, false)});
    }
    bool MenuShown() const { return Shown(std::string(PauseMenuWindow::kWindowName)); }
    fs::path SlotWorld() const { return dir / "slot1" / "world.dat"; }
};

} // namespace

TEST_F(PauseMenuWindowTest, EscapeShowsTheMenuOverPlayPausedAndResumeOrEscapeCloseIt) {
    ASSERT_FALSE(MenuShown());
    Escape();
    ASSERT_TRUE(MenuShown());
    EXPECT_TRUE(pf::FPPause::Get());
    for (const char* name : {"btnMenuResume", "btnMenuSettings", "btnMenuTitle", "btnMenuQuit"})
        EXPECT_TRUE(gui->FindClickable(name).has_value()) << name;
    Click("btnMenuResume");
    Frame();
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(pf::FPPause::Get());

    // The first press opens the menu, the second closes it.
    Escape();
    Escape();
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(pf::FPPause::Get());
}

TEST_F(PauseMenuWindowTest, SettingsOpensTheConfigurationWindowInItsPlace) {
    Escape();
    Click("btnMenuSettings");
    Frame();
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(state(), GAME_STATE::CONFIG);
    EXPECT_TRUE(pf::FPPause::Get());
    EXPECT_TRUE(Shown("wndConfig"));
    Escape();
    EXPECT_FALSE(MenuShown()) << "the key is the window's while it is open";
}

TEST_F(PauseMenuWindowTest, BothWaysOutSaveTheSlotFirst) {
    Escape();
    Click("btnMenuTitle");
    EXPECT_EQ(scene(), "scene_mainmenu");
    EXPECT_TRUE(fs::is_regular_file(SlotWorld()));
    // The fallback -99 cannot pass for a real count, so a missing key fails here too.
    EXPECT_EQ(store().GetInt("1_saveCount", -99), 1);
    EXPECT_FALSE(pf::FPPause::Get()) << "the title is not left paused";
    EXPECT_EQ(state(), GAME_STATE::GAMEPLAY);

    // The count lives in the store and outlasts the scene change, so the second way out takes it
    // from 1 to 2.
    Load("scene_game");
    Escape();
    Click("btnMenuQuit");
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(store().GetInt("1_saveCount", -99), 2);
}

TEST_F(PauseMenuWindowTest, ASaveThatFailsLeavesTheMenuForTheReasonRetryAndQuitWithoutSaving) {
    // A plain file named slot1 keeps a folder of that name from being created; the temporary
    // stream closes, and so writes, before Escape.
    std::ofstream(dir / "slot1") << "in the way";  // where the slot folder goes
    Escape();
    Click("btnMenuQuit");
    Frame();
    EXPECT_FALSE(engine->quitRequested());
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(pf::PauseMenu::Current()->isOpen());
    EXPECT_TRUE(Shown("wndSaveFailed"));
    EXPECT_EQ(state(), GAME_STATE::CONFIG);
    EXPECT_TRUE(pf::FPPause::Get()) << "the menu's pause went, the panel's stays";
    Click("btnQuitNoSave");
    EXPECT_TRUE(engine->quitRequested());
}
