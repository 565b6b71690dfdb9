#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NoTouchControlsHere.h"
#include "tests/input/InputEvents.h"
#include "platform/ui/UIRoot.h"

using namespace pf;
using pf::test::Finger;

// Without a window the GUI pass runs in full but for the GL drawing.
TEST(GuiSystemTest, DrawsShownWidgetsAndTouchControlsOnlyInTouchPlay) {
    Engine engine;
    InputSystem input;
    GuiSystem gui(nullptr, &input);
    engine.AddSystem(&gui);
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<UIRoot>();
    GameObject* window = engine.CreateObject("Window", canvas);
    engine.CreateObject("Title", window)->AddComponent<Label>([](Label& l) { l.text = "Paused"; });
    engine.CreateObject("Hint", canvas)->AddComponent<Label>([](Label& l) { l.text = "Tap"; });

    engine.Step(0.02f);
    EXPECT_FALSE(GuiSystem::FrameOpen());
    EXPECT_FALSE(gui.lastFrame().rendered);
    EXPECT_EQ(gui.lastFrame().widgets, 2);
    EXPECT_EQ(gui.lastFrame().touchControls, 0);

    window->SetActive(false);
    input.SetForceTouch(true);
    engine.Step(0.02f);
    EXPECT_EQ(gui.lastFrame().widgets, 1);
    // Look area, stick ring and knob, and every on-screen button.
    EXPECT_EQ(gui.lastFrame().touchControls, int(3 + input.touchControls().buttons().size()));
}

// Touch play goes on through the menus, but the controls belong to play: over a
// menu they would cover its buttons (Jump over a Start, Inventory over an advert's
// close) and take its taps.
TEST(GuiSystemTest, AMenuWithNoTouchControlsHereNeitherDrawsThemNorGivesThemFingers) {
    Engine engine;
    InputSystem input;
    GuiSystem gui(nullptr, &input);
    engine.AddSystem(&gui);
    input.SetScreenSize(1280, 720);
    input.SetForceTouch(true);
    GameObject* menu = engine.CreateObject("MenuServices");
    menu->AddComponent<NoTouchControlsHere>();
    const glm::vec2 jump = input.touchControls().FindButton("Jump")->anchor;

    engine.Step(0.02f);
    input.NewFrame();
    input.HandleEvent(Finger(pf::FingerPhase::Down, 1, jump.x, jump.y, 1280, 720));
    EXPECT_FALSE(input.GetButtonDown("Jump")) << "a menu's tap pressed an on-screen control";
    input.HandleEvent(Finger(pf::FingerPhase::Up, 1, jump.x, jump.y, 1280, 720));
    engine.Step(0.02f);
    EXPECT_EQ(gui.lastFrame().touchControls, 0);

    // The menu goes (the next scene is play): the controls are back.
    engine.Destroy(menu);
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_GT(gui.lastFrame().touchControls, 0);
    input.NewFrame();
    input.HandleEvent(Finger(pf::FingerPhase::Down, 1, jump.x, jump.y, 1280, 720));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
}
