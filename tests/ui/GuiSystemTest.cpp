#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"

using namespace pf;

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
