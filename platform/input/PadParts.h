#pragma once
// The buttons and axes of a game controller in the standard layout (A at the bottom
// of the face buttons, Back and Start in the middle), numbered as the controller
// layer numbers them, so a pad's event carries them as they are.
namespace pf {

enum class PadButton : int {
    A = 0,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
// One past the highest button number a pad may report (the extra paddles among them).
inline constexpr int kPadButtonCount = 21;

enum class PadAxis : int {
    LeftX = 0,
    LeftY,
    RightX,
    RightY,
    TriggerLeft,
    TriggerRight,
};
inline constexpr int kPadAxisCount = 6;

// A pad for as long as it is plugged in.
using PadId = int;

} // namespace pf
