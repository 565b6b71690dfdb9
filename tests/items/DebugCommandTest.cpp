// The debug line of the inventory window, drawn and clicked headless through the
// GUI layer the way a script clicks it.
#include <gtest/gtest.h>

#include "items/GUIDebugCommand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/GuiSystem.h"
#include "tests/input/InputEvents.h"

namespace {

// Draws the debug line on an 800 x 600 screen with no window and clicks its Send button with
// made-up mouse events. The pointer position comes from where the GUI says the button is, so the
// layout is checked first and the click then depends on it. Events go in between NewFrame and
// Step, and the results are read from the component's text and from the log.
TEST(DebugCommand, SendSitsAtTheBottomRightAndHandsOverThenClearsTheText) {
    pf::Log::SetEcho(false);
    pf::Log::Clear();
    pf::Engine engine;
    pf::InputSystem input;
    pf::GuiSystem gui(nullptr, &input);
    gui.SetScreenSize({800, 600});
    engine.AddSystem(&gui);
    auto* debug = engine.CreateObject("WndInventory")->AddComponent<GUIDebugCommand>();
    debug->_message = "give:2";
    auto frame = [&] {
        input.NewFrame();
        engine.Step(0.02f);
    };
    for (int i = 0; i < 2; ++i) frame();

    auto at = gui.FindClickable("Send");
    ASSERT_TRUE(at.has_value());
    // The middle of a button spanning x 600 to 760, so 680.
    EXPECT_NEAR(at->x, 0.75f * 800 + 0.1f * 800, 1.0f);  // x 0.75 w, width 0.2 w
    EXPECT_NEAR(at->y, 600 - GUIDebugCommand::TEXT_H * 0.5f, 1.0f);
    // Press and release come in separate frames.
    for (bool down : {true, false}) {
        input.NewFrame();
        input.HandleEvent(pf::test::Motion(int(at->x), int(at->y), 0, 0));
        input.HandleEvent(pf::test::MouseButton(pf::kPointerLeft, down, int(at->x), int(at->y)));
        engine.Step(0.02f);
    }
    EXPECT_EQ(debug->_message, "");
    EXPECT_TRUE(pf::Log::Contains("debug command give")) << "the give command was read";
    pf::Log::SetEcho(true);
}

} // namespace
