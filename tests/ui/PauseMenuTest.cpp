#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/PauseMenu.h"
#include "platform/ui/UIRoot.h"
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
        input.HandleEvent(KeyEvent(SDL_SCANCODE_ESCAPE, true));
        engine.Step(0.02f);
        input.NewFrame();
        input.HandleEvent(KeyEvent(SDL_SCANCODE_ESCAPE, false));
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

TEST_F(PauseMenuTest, PausedMeansTimeScaleZeroAndTheMenuRestoresTheScaleItFound) {
    ASSERT_EQ(PauseMenu::Instance(), menu);
    struct Case {
        float scale;
        bool paused;
    } cases[] = {{1.0f, false}, {0.0f, true}, {1e-6f, false}, {0.5f, false}};
    for (const Case& c : cases) {
        engine.time().timeScale = c.scale;
        EXPECT_EQ(menu->IsPaused(), c.paused) << c.scale;
    }

    PressEscape();  // found at 0.5
    EXPECT_TRUE(menu->isOpen());
    EXPECT_TRUE(menu->IsPaused());
    PressEscape();
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);

    engine.time().timeScale = 0.0f;  // the game's own pause is on
    menu->Open();
    menu->Close();
    EXPECT_TRUE(menu->IsPaused()) << "closing the menu leaves the game's pause alone";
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
    EXPECT_EQ(PauseMenu::Instance(), menu);
    EXPECT_EQ(second->GetComponent<PauseMenu>(), nullptr) << "the duplicate removed itself";
    EXPECT_TRUE(Log::Contains("PauseMenu"));

    menu->Open();
    menu->gameObject()->SetActive(false);
    EXPECT_FALSE(menu->IsPaused());
    engine.Destroy(menu->gameObject());
    engine.Step(0.02f);
    EXPECT_EQ(PauseMenu::Instance(), nullptr);
}

// The ImGui window itself, clicked the way a script clicks it, headless.
TEST_F(PauseMenuTest, ResumeButtonClosesTheMenuAndKeepsTheClickFromWidgetsUnderIt) {
    GuiSystem gui(nullptr, &input);
    gui.SetScreenSize({800, 600});
    engine.AddSystem(&gui);
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<UIRoot>();
    int underneath = 0;
    GameObject* big = engine.CreateObject("Backdrop", canvas);
    big->AddComponent<Button>([&](Button& b) {
        b.size = {800, 600};
        b.AddClick([&](const ClickArgs&) { ++underneath; });
    });

    menu->Open();
    for (int i = 0; i < 3; ++i) Frame();  // an auto-sized window settles in a frame or two
    auto at = gui.FindClickable("Resume");
    ASSERT_TRUE(at.has_value());
    int x = int(at->x), y = int(at->y);
    input.NewFrame();
    input.HandleEvent(Motion(x, y, 0, 0));
    input.HandleEvent(MouseButton(SDL_BUTTON_LEFT, true, x, y));
    engine.Step(0.02f);
    EXPECT_TRUE(menu->isOpen()) << "a button acts on release";
    input.NewFrame();
    input.HandleEvent(MouseButton(SDL_BUTTON_LEFT, false, x, y));
    engine.Step(0.02f);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(menu->IsPaused());
    EXPECT_EQ(underneath, 0);

    // Once a frame has gone by without the menu, the same tap reaches the widget.
    Frame();
    for (bool down : {true, false}) {
        input.NewFrame();
        input.HandleEvent(MouseButton(SDL_BUTTON_LEFT, down, x, y));
        engine.Step(0.02f);
    }
    EXPECT_EQ(underneath, 1);
}

// With the menu open the pad's navigation drives ImGui's own, and not the widgets
// under the menu; as with the widgets, the first input only shows the highlight.
TEST_F(PauseMenuTest, NavigationPicksAndPressesTheMenusButtons) {
    GuiSystem gui(nullptr, &input);
    gui.SetScreenSize({800, 600});
    engine.AddSystem(&gui);
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<UIRoot>();
    int underneath = 0;
    GameObject* corner = engine.CreateObject("Corner", canvas);
    corner->transform().localPosition = {-350, 250, 0};  // well clear of the menu
    corner->AddComponent<Button>([&](Button& b) {
        b.size = {60, 40};
        b.AddClick([&](const ClickArgs&) { ++underneath; });
    });

    menu->Open();
    for (int i = 0; i < 3; ++i) Frame();
    const UINavigation down{0, -1, false, false}, press{0, 0, true, false};
    // ImGui settles a move in the frame after it: one frame per input.
    auto drive = [&](std::initializer_list<UINavigation> navs) {
        for (const UINavigation& nav : navs) {
            gui.Navigate(nav);
            Frame();
        }
    };
    drive({down, press});
    EXPECT_FALSE(menu->isOpen()) << "the first move only showed the highlight, on Resume";
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_EQ(gui.focusedWidget(), nullptr);
    EXPECT_EQ(underneath, 0);

    Frame();
    gui.Navigate(down);
    EXPECT_NE(gui.focusedWidget(), nullptr) << "with the menu gone the widgets take the focus again";

    menu->Open();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(gui.focusedWidget(), nullptr) << "the menu took the focus from the widget";
    drive({down, down, press});
    EXPECT_TRUE(engine.quitRequested()) << "down from Resume is Quit to desktop";
    EXPECT_EQ(underneath, 0);
}
