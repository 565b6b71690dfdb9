#pragma once
// The input layer: drains SDL's event queue at the start of every frame and keeps
// what the frame's game code reads: keys and pointer buttons (held, pressed and
// released this frame), pointer motion and wheel, the pointer position, the input
// map's named buttons and axes, and the touch controls. One instance is owned by
// the app; game code reads the current one through `Input`.
#include <SDL_events.h>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/EngineSystem.h"
#include "platform/input/ButtonState.h"
#include "platform/input/InputMap.h"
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

    // Clears the frame's edges, then feeds every queued SDL event to HandleEvent.
    void BeginFrame() override;
    // The first half of BeginFrame, for tests that feed events themselves.
    void NewFrame();
    void HandleEvent(const SDL_Event& event);
    // Called with every event handled, e.g. for the GUI layer.
    void AddEventListener(std::function<void(const SDL_Event&)> listener);

    // With a window the cursor switches reach SDL; without one only the flags change.
    void AttachWindow(SDL_Window* window);
    void SetScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    bool quitRequested() const { return quit_; }

    // --- the input map ---------------------------------------------------------------
    const InputMap& map() const { return map_; }
    void SetMap(InputMap map) { map_ = std::move(map); }
    void LoadMap(const InputMapStore& store) { map_ = InputMap::FromStore(store); }
    void SaveMap(InputMapStore& store) const { map_.SaveTo(store); }

    // Mapped buttons; an on-screen button of the same name counts as one more binding.
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    // Key axes read -1, 0 or +1 (plus the move stick for "Horizontal" and
    // "Vertical" in touch play); the pointer axes read motion × 0.1.
    float GetAxisRaw(std::string_view name);

    // --- devices -------------------------------------------------------------------
    bool GetKey(SDL_Scancode key) const;
    bool GetKeyDown(SDL_Scancode key) const;
    bool GetKeyUp(SDL_Scancode key) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Window pixels, origin at the bottom left.
    glm::vec2 mousePosition() const;
    // Relative pointer motion this frame, pixels, y up.
    glm::vec2 mouseDelta() const { return motion_; }
    // Wheel notches this frame, positive away from the player.
    float wheelDelta() const { return wheel_; }

    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked);
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible);

    // --- menus without a pointer -----------------------------------------------------------
    // This frame's focus moves and presses for the GUI; empty when nothing asked.
    const UINavigation& navigation() const { return nav_; }

    // --- touch play --------------------------------------------------------------------
    // True when SDL knows a touch device (or a finger landed), or touch is forced.
    bool touchControlsActive() const { return forceTouch_ || touchDevice_; }
    void SetForceTouch(bool force);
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

    void OnKey(const SDL_KeyboardEvent& e);
    void OnMouseButton(const SDL_MouseButtonEvent& e);
    void OnMouseMotion(const SDL_MouseMotionEvent& e);
    void OnWheel(const SDL_MouseWheelEvent& e);
    void OnFinger(const SDL_TouchFingerEvent& e);
    void OnWindow(const SDL_WindowEvent& e);

    InputMap map_ = InputMap::Defaults();
    TouchControls touch_;
    std::array<ButtonState, SDL_NUM_SCANCODES> keys_{};
    std::array<ButtonState, kPointerButtons> mouse_{};
    glm::vec2 motion_{0.0f};
    float wheel_ = 0.0f;
    UINavigation nav_{};
    glm::vec2 pointer_{0.0f};  // window pixels from the top left, as SDL gives them
    // The finger the pointer position follows: the newest one down.
    std::optional<TouchPointerId> pointerFinger_;
    int width_ = 1280;
    int height_ = 720;
    SDL_Window* window_ = nullptr;
    bool quit_ = false;
    bool forceTouch_ = false;
    bool touchDevice_ = false;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    std::set<std::string, std::less<>> reported_;  // unknown names already logged
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
};

} // namespace pf
