#pragma once
// The game controllers plugged in, read through GamepadLayout: the input system
// feeds it the controllers' events and asks it for the named buttons, the stick
// axes, the wheel notches of the shoulder buttons and the menu navigation. Every
// pad plugged in counts; their readings merge (a button is held while any pad
// holds it, sticks add up).
//
// A pad pulled out lets go of everything it held in that frame, so the game sees
// the releases (a held trigger must not keep attacking); it is dropped at the start
// of the next frame.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/ButtonState.h"
#include "platform/input/GamepadFilters.h"
#include "platform/input/GamepadLayout.h"
#include "platform/input/GamepadNavRepeat.h"
#include "platform/input/InputEvent.h"
#include "platform/input/PadParts.h"
#include "platform/input/UINavigation.h"

namespace pf {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();  // closes the pads it opened, and SDL's controller support if it started it
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game-controller support unless it runs already, and opens every
    // pad present. False (and logged) when SDL cannot; the game then plays without pads.
    bool Start();

    // The last frame's edges go, pads pulled out then are dropped, and a menu
    // direction held for long enough repeats; dt is the frame's unscaled time.
    void NewFrame(float dt);
    // Controller events, and nothing else. True when it took the event.
    bool HandleEvent(const InputEvent& e);

    // Opens the controller at SDL's device index (what a device-added event carries).
    void Open(int deviceIndex);
    // One pad more, known by its id, driven by its events alone (tests without a device).
    void Add(PadId id, std::string name) { Add(id, std::move(name), nullptr); }
    void Remove(PadId id);
    int count() const;

    void SetDeadZone(float zone);  // of both sticks, 0 to 0.95 of full deflection
    float deadZone() const { return deadZone_; }

    // The pad's share of an input-map button; untouched for a name no pad serves.
    ButtonState Button(std::string_view name) const;
    // Left stick after the dead zone, y up, summed over the pads (not clamped).
    glm::vec2 move() const;
    // The right stick's turn this frame, in "Mouse X" / "Mouse Y" units, y up.
    glm::vec2 look() const;
    // Shoulder presses this frame: + for RB, - for LB.
    float wheelNotches() const { return wheel_; }
    // This frame's menu steps and presses.
    const UINavigation& navigation() const { return nav_; }

private:
    static constexpr size_t kTriggerCount = GamepadLayout::kTriggers.size();

    struct Pad {
        PadId id = -1;
        std::string name;
        void* handle = nullptr;  // the controller layer's, when it opened the pad
        std::array<ButtonState, kPadButtonCount> buttons{};
        std::array<float, kPadAxisCount> axes{};  // sticks -1..1 (y down, as pads report), triggers 0..1
        std::array<GamepadLatch, kTriggerCount> triggerLatch{};
        std::array<ButtonState, kTriggerCount> triggers{};
        bool gone = false;  // pulled out this frame
    };

    void Add(PadId id, std::string name, void* handle);
    Pad* Find(PadId id);
    void OnButton(PadId id, int button, bool down);
    void OnAxis(PadId id, int axis, float value);
    void ReleaseAll(Pad& pad);
    bool AnyHeld(PadButton button) const;
    glm::vec2 Stick(PadAxis x, PadAxis y) const;
    // The held menu direction from the D-pads and the left sticks.
    void UpdateNavDirection();

    std::vector<Pad> pads_;
    float deadZone_ = GamepadLayout::kDefaultDeadZone;
    float dt_ = 0.0f;
    float wheel_ = 0.0f;
    UINavigation nav_{};
    GamepadNavRepeat navX_, navY_;
    // Stick flicks for the menus: right, left, up, down.
    std::array<GamepadLatch, 4> flicks_{};
    bool startedSdl_ = false;
};

} // namespace pf
