// The play scene's windows as the game builds them: which window the game state
// shows, that a window in the wanted state is left alone, and the on-screen pause
// button's toggle between CONFIG (paused) and GAMEPLAY.
#include "scenes/FlowScenes.h"
#include "control/vp_FPInput.h"
#include "flow/WndController.h"
#include "platform/engine/Time.h"
#include "platform/fps/FPEventBus.h"
#include "platform/ui/Button.h"
#include "tests/flow/FlowFixture.h"

using namespace flow_test;

namespace {

// Counts how often its object is shown and hidden.
class ShowCounter : public pf::ComponentT<ShowCounter> {
public:
    int shown = 0;
    int hidden = 0;
    void OnEnable() override { ++shown; }
    void OnDisable() override { ++hidden; }
};

class WndControllerTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Register("play", [](pf::Engine& e) {
            // The player's bus and input, as the player assembly names them.
            pf::GameObject* player = e.CreateObject("AdvancedPlayer");
            player->AddComponent<pf::FPEventBus>();
            player->AddComponent<vp_FPInput>();
            // Stands in for the inventory window, which its own builder makes.
            pf::GameObject* inventory = e.CreateObject("WndInventory");
            inventory->SetActive(false);
            BuildGameWindows(e);
            for (const char* name : {"WndInventory", "wndChest", "wndConfig"})
                e.FindIncludingInactive(name)->AddComponent<ShowCounter>();
        });
        Load("play");
    }
    ShowCounter& counter(const char* window) { return *Find(window)->GetComponent<ShowCounter>(); }
    bool paused() const { return pf::FPPause::Get(); }
};

} // namespace

TEST_F(WndControllerTest, TheGameStateShowsItsOneWindow) {
    struct Case {
        GAME_STATE state;
        bool inventory, chest, config;
    };
    const Case cases[] = {
        {GAME_STATE::INVENTY, true, false, false}, {GAME_STATE::CHEST, false, true, false},
        {GAME_STATE::CONFIG, false, false, true},  {GAME_STATE::GAMEPLAY, false, false, false},
        {GAME_STATE::EVENT, false, false, false},  {GAME_STATE::ENDING, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameStateName(c.state));
        G_GameState::Instance()._GAME_STATE = c.state;
        Frame();
        EXPECT_EQ(Shown("WndInventory"), c.inventory);
        EXPECT_EQ(Shown("wndChest"), c.chest);
        EXPECT_EQ(Shown("wndConfig"), c.config);
    }
}

TEST_F(WndControllerTest, AWindowAlreadyAsWantedIsNotShownOrHiddenAgain) {
    struct Counts {
        int inventory, chest, config;
    };
    auto changes = [this] {
        return Counts{counter("WndInventory").shown + counter("WndInventory").hidden,
                      counter("wndChest").shown + counter("wndChest").hidden,
                      counter("wndConfig").shown + counter("wndConfig").hidden};
    };
    const Counts start = changes();
    G_GameState::Instance()._GAME_STATE = GAME_STATE::CHEST;
    Frames(10);
    Counts now = changes();
    EXPECT_EQ(now.chest - start.chest, 1) << "shown once, then left alone";
    EXPECT_EQ(now.config - start.config, 0) << "already hidden";
    EXPECT_EQ(now.inventory - start.inventory, 0);

    G_GameState::Instance()._GAME_STATE = GAME_STATE::CONFIG;
    Frames(10);
    const Counts later = changes();
    EXPECT_EQ(later.chest - now.chest, 1) << "hidden once";
    EXPECT_EQ(later.config - now.config, 1) << "shown once";
    EXPECT_EQ(later.inventory - now.inventory, 0);
}

TEST_F(WndControllerTest, PauseButtonTogglesConfigAndThePause) {
    pf::Time::setTimeScale(0.5f);
    Click("btnPause");
    EXPECT_EQ(state(), GAME_STATE::CONFIG);
    EXPECT_TRUE(paused());
    EXPECT_EQ(pf::Time::timeScale(), 0.0f);
    Frame();
    EXPECT_TRUE(Shown("wndConfig"));

    Click("btnPause");
    EXPECT_EQ(state(), GAME_STATE::GAMEPLAY);
    EXPECT_FALSE(paused());
    EXPECT_EQ(pf::Time::timeScale(), 0.5f) << "the scale found on pausing comes back";
    Frame();
    EXPECT_FALSE(Shown("wndConfig"));

    // From the inventory the button goes to the configuration window, as the "Pause" input does.
    G_GameState::Instance()._GAME_STATE = GAME_STATE::INVENTY;
    Click("btnPause");
    EXPECT_EQ(state(), GAME_STATE::CONFIG);
    EXPECT_TRUE(paused());
}

TEST_F(WndControllerTest, PauseHandlerIgnoresOtherSendersAndCallsWithoutOne) {
    WndController* windows = engine->FindObjectOfType<WndController>();
    // Another button bound to the same handler.
    pf::GameObject* other = engine->CreateObject("btnOther", Find("WindowCanvas"));
    other->AddComponent<pf::Button>()->AddClick([windows](const pf::ClickArgs&) { windows->OnBtnClick_pause(); });
    Click("btnOther");
    InFrame([windows] { windows->OnBtnClick_pause(); });  // no click under way
    EXPECT_EQ(state(), GAME_STATE::GAMEPLAY);
    EXPECT_FALSE(paused());
}
