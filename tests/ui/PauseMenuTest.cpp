#include <gtest/gtest.h>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPPause.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/PauseMenu.h"
#include "tests/input/InputEvents.h"

using namespace pf;
using namespace pf::test;

namespace {

// What the game's input step does every frame in pointer play while a window is
// open: free the cursor so the player can click.
struct FreeCursorEveryFrame : ComponentT<FreeCursorEveryFrame> {
    void Update() override {
        Input::setCursorLocked(false);
        Input::setCursorVisible(true);
    }
};

class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu = engine.CreateObject("Menu")->AddComponent<PauseMenu>();
        engine.Step(0.02f);
    }
    // One frame in which the key goes down (and another in which it comes up).
    void PressEscape() {
        input.NewFrame();
        input.HandleEvent(KeyEvent(pf::Key::Escape, true));
        engine.Step(0.02f);
        input.NewFrame();
        input.HandleEvent(KeyEvent(pf::Key::Escape, false));
        engine.Step(0.02f);
    }
    void Frame() {
        input.NewFrame();
        engine.Step(0.02f);
    }

    Engine engine;
    InputSystem input;  // current, but stepped by hand
    PauseMenu* menu = nullptr;
};

} // namespace

// The menu pauses through the framework's flag, the one answer to whether play is
// paused, and lets go only of a pause it took itself.
TEST_F(PauseMenuTest, TheMenuPausesThroughThePauseFlagAndReleasesOnlyItsOwnPause) {
    ASSERT_EQ(PauseMenu::Current(), menu);
    engine.time().timeScale = 0.5f;
    EXPECT_FALSE(FPPause::Get());
    PressEscape();
    EXPECT_TRUE(menu->isOpen());
    EXPECT_TRUE(FPPause::Get());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
    PressEscape();
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(FPPause::Get());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);

    FPPause::Set(true);  // the game's own pause (a window of its own)
    menu->Open();
    menu->Close();
    EXPECT_TRUE(FPPause::Get()) << "closing the menu leaves the game's pause alone";
    FPPause::Set(false);
    engine.time().timeScale = 1.0f;
}

TEST_F(PauseMenuTest, LatePassCursorIsFreeOnlyWhileTheMenuIsOpen) {
    engine.CreateObject("Player")->AddComponent<FreeCursorEveryFrame>();
    Frame();
    EXPECT_TRUE(input.cursorLocked()) << "pointer play ends every frame locked";
    EXPECT_FALSE(input.cursorVisible());
    PressEscape();
    EXPECT_FALSE(input.cursorLocked());
    EXPECT_TRUE(input.cursorVisible());
    PressEscape();
    EXPECT_TRUE(input.cursorLocked());

    // Touch play: the cursor stays as the game left it.
    input.SetForceTouch(true);
    Frame();
    EXPECT_FALSE(input.cursorLocked());
    EXPECT_TRUE(input.cursorVisible());
}

// A window of the game's own (an inventory, its settings) wants the pointer: the
// cursor stays free under it, and the key is left to it.
TEST_F(PauseMenuTest, AGameWindowKeepsTheCursorFreeAndTheKeyForItself) {
    bool windowOpen = true;
    menu->windowOpen = [&windowOpen] { return windowOpen; };
    Frame();
    EXPECT_FALSE(input.cursorLocked());
    EXPECT_TRUE(input.cursorVisible());
    PressEscape();
    EXPECT_FALSE(menu->isOpen()) << "the menu does not open over the window";
    EXPECT_FALSE(input.cursorLocked());

    windowOpen = false;
    Frame();
    EXPECT_TRUE(input.cursorLocked()) << "the window gone, play holds the cursor again";
    EXPECT_FALSE(input.cursorVisible());
    PressEscape();
    ASSERT_TRUE(menu->isOpen());
    windowOpen = true;  // a window opened under the menu
    PressEscape();
    EXPECT_FALSE(menu->isOpen()) << "the open menu still closes on its key";
    EXPECT_FALSE(input.cursorLocked());
}

TEST_F(PauseMenuTest, OnlyOneLiveMenuAndAMenuThatGoesAwayUnpauses) {
    Log::Clear();
    GameObject* second = engine.CreateObject("Second");
    second->AddComponent<PauseMenu>();
    engine.Step(0.02f);
    EXPECT_EQ(PauseMenu::Current(), menu);
    EXPECT_EQ(second->GetComponent<PauseMenu>(), nullptr) << "the duplicate removed itself";
    EXPECT_TRUE(Log::Contains("PauseMenu"));

    menu->Open();
    menu->gameObject()->SetActive(false);
    EXPECT_FALSE(FPPause::Get());
    engine.Destroy(menu->gameObject());
    engine.Step(0.02f);
    EXPECT_EQ(PauseMenu::Current(), nullptr);
}
