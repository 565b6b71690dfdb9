#pragma once
// What each part of a game controller does in this game, in the standard layout
// (PadParts.h: A at the bottom of the face buttons).
// Every pad is read through this one table; the input map keeps the keyboard's
// bindings and the pad's count as one more binding of the same names.
//
//   left stick     "Horizontal" / "Vertical" (stick up = +Vertical)
//   right stick    "Mouse X" / "Mouse Y", a turn rate (kLookAxisPerSecond)
//   right trigger  "Attack"           left trigger   "Place"
//   A "Jump"   B "Crouch"   X "Inventry"   Y and Start "Pause"
//   left-stick click "Run"   Back "DropItem"
//   LB / RB        one notch of "Mouse ScrollWheel" down / up a press
//   menus: the D-pad and left-stick flicks move the focus, A submits, B cancels
#include <array>
#include <string_view>

#include "platform/input/PadParts.h"

namespace pf {

struct GamepadButtonRole {
    PadButton button;
    std::string_view name;  // a button of the input map
};

struct GamepadTriggerRole {
    PadAxis axis;
    std::string_view name;  // a button of the input map
};

struct GamepadLayout {
    static constexpr std::array<GamepadButtonRole, 7> kButtons{{
        {PadButton::A, "Jump"},
        {PadButton::B, "Crouch"},
        {PadButton::X, "Inventry"},
        {PadButton::Y, "Pause"},
        {PadButton::Start, "Pause"},
        {PadButton::LeftStick, "Run"},
        {PadButton::Back, "DropItem"},
    }};
    static constexpr std::array<GamepadTriggerRole, 2> kTriggers{{
        {PadAxis::TriggerRight, "Attack"},
        {PadAxis::TriggerLeft, "Place"},
    }};
    // The weapon switch reads the wheel; a shoulder press is one notch of it.
    static constexpr PadButton kWheelDown = PadButton::LeftShoulder;
    static constexpr PadButton kWheelUp = PadButton::RightShoulder;

    static constexpr std::string_view kMoveAxisX = "Horizontal";
    static constexpr std::string_view kMoveAxisY = "Vertical";

    // The camera turns MouseSensitivity degrees per unit of "Mouse X"; at its
    // default of 5, 36 units a second turn a fully deflected stick 180° a second.
    static constexpr float kLookAxisPerSecond = 36.0f;

    // A trigger counts as pressed past half its travel and lets go a little below,
    // so a finger resting near the middle does not chatter.
    static constexpr float kTriggerPress = 0.5f;
    static constexpr float kTriggerRelease = 0.4f;

    static constexpr float kDefaultDeadZone = 0.2f;

    // Menus: a stick flick past kNavPress (released below kNavRelease) or a D-pad
    // press moves the focus once, again after kNavFirstRepeat seconds held, then
    // every kNavRepeat seconds.
    static constexpr PadButton kNavSubmit = PadButton::A;
    static constexpr PadButton kNavCancel = PadButton::B;
    static constexpr float kNavPress = 0.5f;
    static constexpr float kNavRelease = 0.4f;
    static constexpr float kNavFirstRepeat = 0.4f;
    static constexpr float kNavRepeat = 0.12f;
};

} // namespace pf
