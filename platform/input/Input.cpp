/*
 * Forwards static calls from game code to the input system that is current at the time of the
 * call, and holds no state of its own. Each accessor checks for the system first and falls back to
 * a neutral value, so code can ask when there is none. The assertions tie key numbers to SDL's
 * scancodes, so that a cast between the two keeps its meaning.
 */
#include "platform/input/Input.h"

#include <SDL_scancode.h>

#include "platform/input/InputSystem.h"

namespace pf {

namespace {
// Null when no input system is current. Looked up again on each use rather than kept, so a switch
// to another system takes effect at the next call.
InputSystem* Sys() { return InputSystem::Current(); }

// A key's number is its scancode.
static_assert(int(Key::Digit1) == SDL_SCANCODE_1 && int(Key::Digit0) == SDL_SCANCODE_0);
static_assert(int(Key::Escape) == SDL_SCANCODE_ESCAPE && int(Key::Space) == SDL_SCANCODE_SPACE);
static_assert(int(Key::F2) == SDL_SCANCODE_F2 && int(Key::F5) == SDL_SCANCODE_F5 && int(Key::PageUp) == SDL_SCANCODE_PAGEUP);
static_assert(int(Key::Delete) == SDL_SCANCODE_DELETE && int(Key::PageDown) == SDL_SCANCODE_PAGEDOWN);
static_assert(int(Key::A) == SDL_SCANCODE_A && int(Key::Z) == SDL_SCANCODE_Z && int(Key::F12) == SDL_SCANCODE_F12);
static_assert(int(Key::Up) == SDL_SCANCODE_UP && int(Key::Keypad1) == SDL_SCANCODE_KP_1);
static_assert(int(Key::LeftShift) == SDL_SCANCODE_LSHIFT && int(Key::Tab) == SDL_SCANCODE_TAB);
// Equal counts let a table of kKeyCount entries take any scancode SDL defines as its index.
static_assert(kKeyCount == SDL_NUM_SCANCODES);
} // namespace

bool Input::GetButton(std::string_view name) { return Sys() && Sys()->GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return Sys() && Sys()->GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return Sys() && Sys()->GetButtonUp(name); }
float Input::GetAxisRaw(std::string_view name) { return Sys() ? Sys()->GetAxisRaw(name) : 0.0f; }

bool Input::GetKey(Key key) { return Sys() && Sys()->GetKey(key); }
bool Input::GetKeyDown(Key key) { return Sys() && Sys()->GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return Sys() && Sys()->GetKeyUp(key); }
bool Input::GetMouseButton(int button) { return Sys() && Sys()->GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Sys() && Sys()->GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Sys() && Sys()->GetMouseButtonUp(button); }
glm::vec2 Input::mousePosition() { return Sys() ? Sys()->mousePosition() : glm::vec2(0.0f); }
glm::vec2 Input::mouseDelta() { return Sys() ? Sys()->mouseDelta() : glm::vec2(0.0f); }
// Falls back to 0, so a caller that divides by the screen size has to check it first.
int Input::screenWidth() { return Sys() ? Sys()->screenWidth() : 0; }
int Input::screenHeight() { return Sys() ? Sys()->screenHeight() : 0; }

bool Input::cursorLocked() { return Sys() && Sys()->cursorLocked(); }
bool Input::pointerHeld() { return Sys() && Sys()->pointerHeld(); }
void Input::setCursorLocked(bool locked) {
    if (Sys()) Sys()->setCursorLocked(locked);
}
bool Input::cursorVisible() { return Sys() && Sys()->cursorVisible(); }
void Input::setCursorVisible(bool visible) {
    if (Sys()) Sys()->setCursorVisible(visible);
}

UINavigation Input::navigation() { return Sys() ? Sys()->navigation() : UINavigation{}; }
int Input::gamepadCount() { return Sys() ? Sys()->gamepads().count() : 0; }
bool Input::padInUse() { return Sys() && Sys()->padInUse(); }
bool Input::touchControlsActive() { return Sys() && Sys()->touchControlsActive(); }
// Null stands for both cases, no input system and touch play off. Test the result at each use,
// since the answer is worked out anew on every call.
TouchControls* Input::touchControls() {
    return Sys() && Sys()->touchControlsActive() ? &Sys()->touchControls() : nullptr;
}
bool Input::GetTouchButton(std::string_view name) { return Sys() && Sys()->GetTouchButton(name); }
bool Input::GetTouchButtonDown(std::string_view name) { return Sys() && Sys()->GetTouchButtonDown(name); }
bool Input::GetTouchButtonUp(std::string_view name) { return Sys() && Sys()->GetTouchButtonUp(name); }

} // namespace pf
