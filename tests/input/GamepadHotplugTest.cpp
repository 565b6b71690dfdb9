/*
 * Attaches a virtual joystick to SDL and reads it through the input system, so that connecting,
 * pressing and pulling out run through SDL's own device handling instead of hand-made events. The
 * tests change the pad first and then call BeginFrame, because queued SDL events reach the input
 * system there. Results are checked through the pad count, the connection lines in the log, and
 * the named buttons and axes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "tests/input/PadSdlTest.h"

using namespace pf;

namespace {

// A pad of SDL's own virtual kind, attached and pulled out as a real one would be:
// the input system learns of it only through SDL's event queue.
class VirtualPadForTest {
public:
    VirtualPadForTest() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Hotplug Pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        // On failure joystick_ stays null, so attached() reports it and Detach has nothing to
        // undo.
        if (index < 0) return;
        joystick_ = SDL_JoystickOpen(index);
        // The instance id stays with this pad while device indexes can shift as devices come and
        // go, so Detach looks the pad up by id.
        id_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualPadForTest() { Detach(); }
    bool attached() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void Axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }
    void Detach() {
        // Makes a second call harmless: the first test detaches by hand and the destructor then
        // runs Detach again.
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        }
        joystick_ = nullptr;
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

using GamepadHotplugTest = pf::test::PadSdlTest;

} // namespace

TEST_F(GamepadHotplugTest, APadPluggedInIsOpenedAndOnePulledOutLetsGo) {
    InputSystem input;
    input.BeginFrame();
    ASSERT_EQ(input.gamepads().count(), 0);
    {
        VirtualPadForTest pad;
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        input.BeginFrame();
        EXPECT_EQ(input.gamepads().count(), 1);
        EXPECT_TRUE(Log::Contains("gamepad connected: Hotplug Pad"));

        // SDL reads a virtual trigger's full range as its travel: 32767 is pulled.
        pad.Button(SDL_CONTROLLER_BUTTON_A, true);
        pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
        input.BeginFrame();
        EXPECT_TRUE(input.GetButtonDown("Jump"));
        EXPECT_TRUE(input.GetButton("Attack"));
        EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);

        // A, the trigger and the stick are all still held here, so the releases checked below come
        // from the removal.
        pad.Detach();
        input.BeginFrame();
        EXPECT_EQ(input.gamepads().count(), 0);
        EXPECT_TRUE(Log::Contains("gamepad disconnected: Hotplug Pad"));
        EXPECT_TRUE(input.GetButtonUp("Jump"));
        EXPECT_TRUE(input.GetButtonUp("Attack"));
        EXPECT_FALSE(input.GetButton("Attack"));
        EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    }
    // A release edge lasts one frame, even when a removal caused it.
    input.BeginFrame();
    EXPECT_FALSE(input.GetButtonUp("Attack"));
}

TEST_F(GamepadHotplugTest, APadPresentAtTheStartIsOpenedOnce) {
    VirtualPadForTest pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    InputSystem input;
    // Start opens pads that are already attached, before any BeginFrame has run.
    ASSERT_TRUE(input.gamepads().Start());
    EXPECT_EQ(input.gamepads().count(), 1);
    // SDL's device-added event for it is still queued: no second pad of it.
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(input.gamepads().count(), 1);
    EXPECT_EQ(Log::Count("gamepad connected: Hotplug Pad"), 1);
}
