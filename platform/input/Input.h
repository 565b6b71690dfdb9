#pragma once
// Game code's view of input: reads the current InputSystem. With no input system
// (a test of a component that never set one up) buttons read up, axes 0, the
// screen 0 × 0, and the switches do nothing.
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"
#include "platform/input/UINavigation.h"

namespace pf {

class TouchControls;

struct Input {
    // Named buttons and axes of the input map.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Window pixels, origin at the bottom left.
    static glm::vec2 mousePosition();
    // Pointer motion this frame, pixels, y up.
    static glm::vec2 mouseDelta();
    static int screenWidth();
    static int screenHeight();

    static bool cursorLocked();
    // Locked and really held (InputSystem::pointerHeld): what turning the view needs.
    static bool pointerHeld();
    static void setCursorLocked(bool locked);
    static bool cursorVisible();
    static void setCursorVisible(bool visible);

    // Focus moves and presses for the GUI this frame (none without an input system).
    static UINavigation navigation();
    // Game controllers plugged in now.
    static int gamepadCount();
    // The last input came from a game controller.
    static bool padInUse();

    static bool touchControlsActive();
    // The touch controller while touch play is on, else null (no on-screen
    // controls to scale or lay out).
    static TouchControls* touchControls();
    static bool GetTouchButton(std::string_view name);
    static bool GetTouchButtonDown(std::string_view name);
    static bool GetTouchButtonUp(std::string_view name);
};

} // namespace pf
