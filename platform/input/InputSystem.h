#pragma once
// The input layer: drains the window's event queue at the start of every frame and keeps
// what the frame's game code reads: keys and pointer buttons (held, pressed and
// released this frame), pointer motion and wheel, the pointer position, the input
// map's named buttons and axes, and the touch controls. One instance is owned by
// the app; game code reads the current one through `Input`.
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/EngineSystem.h"
#include "platform/input/BrowserPointerLock.h"
#include "platform/input/ButtonState.h"
#include "platform/input/Gamepads.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputMap.h"
#include "platform/input/Key.h"
#include "platform/input/TouchControls.h"
#include "platform/input/UINavigation.h"

struct SDL_Window;

namespace pf {

class InputSystem : public EngineSystem {
public:
    // Relative pointer motion and wheel notches become axis units at this rate.
    static constexpr float kPointerAxisScale = 0.1f;
    static constexpr int kPointerButtons = 3;  // 0 left, 1 right, 2 middle

    InputSystem();  // becomes the current input system
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current();

    // Clears the frame's edges, then feeds every queued event to HandleEvent.
    void BeginFrame() override;
    // The first half of BeginFrame, for tests that feed events themselves.
    void NewFrame();
    void HandleEvent(const InputEvent& event);
    // Called with every event handled, e.g. for the GUI layer.
    void AddEventListener(std::function<void(const InputEvent&)> listener);

    // With a window (Window::handle()) the cursor switches reach it; without one only
    // the flags change.
    void AttachWindow(SDL_Window* window);
    void SetScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    bool quitRequested() const { return quit_; }

    // --- the input map ---------------------------------------------------------------
    const InputMap& map() const { return map_; }
    void SetMap(InputMap map) { map_ = std::move(map); }
    void LoadMap(const EntryStore& store) { map_ = InputMap::FromStore(store); }
    void SaveMap(EntryStore& store) const { map_.SaveTo(store); }

    // Mapped buttons; an on-screen button of the same name counts as one more binding,
    // and so does a pad's part that GamepadLayout gives the name.
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    // Key axes read -1, 0 or +1 (plus the move stick for "Horizontal" and
    // "Vertical" in touch play, and the pads' left sticks), clamped to -1..1; the
    // pointer axes read motion × 0.1 plus the pads' right sticks and shoulders.
    float GetAxisRaw(std::string_view name);

    // --- devices -------------------------------------------------------------------
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Window pixels, origin at the bottom left.
    glm::vec2 mousePosition() const;
    // Relative pointer motion this frame, pixels, y up.
    glm::vec2 mouseDelta() const { return motion_; }
    // Wheel notches this frame, positive away from the player.
    float wheelDelta() const { return wheel_; }

    // What the game asked for.
    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked);
    // The cursor is locked and the pointer really held: in the browser only once the
    // page has granted the lock, and not in the frame it did (see BrowserPointerLock).
    // The view turns with the pointer only then.
    bool pointerHeld() const { return browserLock_.Holds(cursorLocked_); }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible);

    // --- menus without a pointer -----------------------------------------------------------
    // This frame's focus moves and presses for the GUI; empty when nothing asked.
    const UINavigation& navigation() const { return nav_; }

    // --- game controllers ------------------------------------------------------------------
    // The pads plugged in (GamepadLayout says what each part does). Their buttons
    // count as more bindings of the named buttons, their sticks add to the axes, and
    // they fill the menu navigation. Started with the window: SDL then runs.
    Gamepads& gamepads() { return pads_; }
    const Gamepads& gamepads() const { return pads_; }

    // The last input came from a game controller: a pad player has no pointer, so
    // play need not wait for a click to take the cursor.
    bool padInUse() const { return lastDevice_ == Device::Pad; }

    // --- touch play --------------------------------------------------------------------
    // The last input used decides: a finger (or a touch screen showing up) turns the
    // on-screen controls on; the mouse (not SDL's copies of touches), a key or a pad
    // turns them off. Forced touch (the mouse then drives them) and layout mode keep
    // them on whatever comes. Each switch is logged.
    bool touchControlsActive() const { return forceTouch_ || lastDevice_ == Device::Finger || touch_.layoutMode(); }
    // Touch play can happen in this run: forced, a touch screen known or a finger
    // seen, whatever was used last. Settings of the on-screen controls (their size)
    // matter from then on.
    bool touchPlayPossible() const { return touchSeen_ || touchControlsActive(); }
    // The on-screen controls are drawn and take the fingers: touch play in a scene
    // that has use for them (see NoTouchControlsHere), or their layout mode.
    bool touchControlsShown() const { return touchControlsActive() && (!touchHidden_ || touch_.layoutMode()); }
    // A scene without use for them (a menu) hides them; what the fingers held comes up.
    void SetTouchControlsHidden(bool hidden);
    void SetForceTouch(bool force);
    // Layout mode of the on-screen controls: drags move and resize them. Leaving it
    // saves the layout to the controls' store.
    void SetTouchLayoutMode(bool on);
    TouchControls& touchControls() { return touch_; }
    const TouchControls& touchControls() const { return touch_; }
    // The on-screen buttons; the name must be in the input map.
    bool GetTouchButton(std::string_view name);
    bool GetTouchButtonDown(std::string_view name);
    bool GetTouchButtonUp(std::string_view name);

private:
    enum class Edge { Held, Pressed, Released };

    static bool Read(const ButtonState& s, Edge edge);
    bool ReadButton(std::string_view name, Edge edge);
    bool ReadBinding(const InputBinding& b, Edge edge) const;
    bool ReadTouchButton(std::string_view name, Edge edge);
    float KeyAxis(const InputAxis& axis) const;
    void ReportUnknown(std::string_view kind, std::string_view name);
    bool ReadTouch(std::string_view name, Edge edge) const;
    glm::vec2 LookMotion() const;

    // Touch play by the last input used.
    enum class Device { None, Finger, Pointer, Keyboard, Pad };
    // The handlers of each kind of event, which read the window layer's record.
    struct Handlers;
    friend struct Handlers;
    void UseDevice(Device device);
    void AfterTouchSwitch(bool wasActive);

    InputMap map_ = InputMap::Defaults();
    TouchControls touch_;
    std::array<ButtonState, kKeyCount> keys_{};
    std::array<ButtonState, kPointerButtons> mouse_{};
    glm::vec2 motion_{0.0f};
    float wheel_ = 0.0f;
    UINavigation nav_{};
    Gamepads pads_;
    glm::vec2 pointer_{0.0f};  // window pixels from the top left, as the window gives them
    // The finger the pointer position follows: the newest one down.
    std::optional<TouchPointerId> pointerFinger_;
    int width_ = 1280;
    int height_ = 720;
    SDL_Window* window_ = nullptr;
    bool quit_ = false;
    bool forceTouch_ = false;
    Device lastDevice_ = Device::None;  // what the player used last
    bool touchSeen_ = false;            // a finger or a touch screen, once in this run
    bool touchHidden_ = false;          // this scene has no use for the on-screen controls
    int touchDevices_ = 0;       // as the window layer last counted them
    bool cursorLocked_ = false;
    BrowserPointerLock browserLock_;
    bool cursorVisible_ = true;
    std::set<std::string, std::less<>> reported_;  // unknown names already logged
    std::vector<std::function<void(const InputEvent&)>> listeners_;
};

} // namespace pf
