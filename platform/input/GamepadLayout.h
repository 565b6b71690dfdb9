#pragma once
// What each part of a game controller does in this game, in SDL's standard layout
// (the names of SDL's game-controller API: A at the bottom of the face buttons).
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
#include <SDL_gamecontroller.h>

#include <array>
#include <string_view>

namespace pf {

struct GamepadButtonRole {
    SDL_GameControllerButton button;
    std::string_view name;  // a button of the input map
};

struct GamepadTriggerRole {
    SDL_GameControllerAxis axis;
    std::string_view name;  // a button of the input map
};

struct GamepadLayout {
    static constexpr std::array<GamepadButtonRole, 7> kButtons{{
        {SDL_CONTROLLER_BUTTON_A, "Jump"},
        {SDL_CONTROLLER_BUTTON_B, "Crouch"},
        {SDL_CONTROLLER_BUTTON_X, "Inventry"},
        {SDL_CONTROLLER_BUTTON_Y, "Pause"},
        {SDL_CONTROLLER_BUTTON_START, "Pause"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Run"},
        {SDL_CONTROLLER_BUTTON_BACK, "DropItem"},
    }};
    static constexpr std::array<GamepadTriggerRole, 2> kTriggers{{
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "Attack"},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "Place"},
    }};
    // The weapon switch reads the wheel; a shoulder press is one notch of it.
    static constexpr SDL_GameControllerButton kWheelDown = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    static constexpr SDL_GameControllerButton kWheelUp = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;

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
    static constexpr SDL_GameControllerButton kNavSubmit = SDL_CONTROLLER_BUTTON_A;
    static constexpr SDL_GameControllerButton kNavCancel = SDL_CONTROLLER_BUTTON_B;
    static constexpr float kNavPress = 0.5f;
    static constexpr float kNavRelease = 0.4f;
    static constexpr float kNavFirstRepeat = 0.4f;
    static constexpr float kNavRepeat = 0.12f;
};

} // namespace pf
