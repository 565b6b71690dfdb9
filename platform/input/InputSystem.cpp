#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/SdlEvent.h"

namespace pf {

namespace {
InputSystem* g_current = nullptr;

// SDL numbers its buttons 1 left, 2 middle, 3 right; ours are 0 left, 1 right, 2 middle.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Out-of-range keys and buttons read as never touched.
const ButtonState kUntouched{};
template <size_t N>
const ButtonState& At(const std::array<ButtonState, N>& states, int i) {
    return i >= 0 && size_t(i) < N ? states[size_t(i)] : kUntouched;
}
} // namespace

struct InputSystem::Handlers {
    static void OnKey(InputSystem& in, const SDL_KeyboardEvent& e);
    static void OnMouseButton(InputSystem& in, const SDL_MouseButtonEvent& e);
    static void OnMouseMotion(InputSystem& in, const SDL_MouseMotionEvent& e);
    static void OnWheel(InputSystem& in, const SDL_MouseWheelEvent& e);
    static void OnFinger(InputSystem& in, const SDL_TouchFingerEvent& e);
    static void OnWindow(InputSystem& in, const SDL_WindowEvent& e);
    static void OnPadEvent(InputSystem& in, const InputEvent& e);
    // Which hand the event shows on which device; None for what no hand did.
    static Device DeviceOf(const SDL_Event& e);
    static void NoteLastInput(InputSystem& in, const SDL_Event& e);
};

InputSystem::InputSystem() {
    g_current = this;
    touch_.Relayout(width_, height_);
}

InputSystem::~InputSystem() {
    if (g_current == this) g_current = nullptr;
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
}

InputSystem* InputSystem::Current() { return g_current; }

void InputSystem::BeginFrame() {
    NewFrame();
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;  // no SDL in this run: nothing to drain
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(FromSdl(event));
}

void InputSystem::NewFrame() {
    for (ButtonState& k : keys_) k.ClearEdges();
    for (ButtonState& b : mouse_) b.ClearEdges();
    motion_ = glm::vec2(0.0f);
    wheel_ = 0.0f;
    nav_ = {};
    // The pads' look turns at a rate: it needs this frame's time, unscaled so that a
    // paused game's menus still repeat their focus steps.
    pads_.NewFrame(Engine::Exists() ? Engine::Get().time().unscaledDeltaTime : 0.0f);
    nav_ = pads_.navigation();
    touch_.BeginFrame();
    // A touch screen showing up (or there from the start) means touch play until
    // the player uses something else; one dropping out for a moment changes nothing.
    const int devices = SDL_GetNumTouchDevices();
    if (devices > touchDevices_) {
        const bool was = touchControlsActive();
        UseDevice(Device::Finger);
        AfterTouchSwitch(was);
    }
    touchDevices_ = devices;
    if (browserLock_.LostSinceHeld(cursorLocked_)) {
        Log::Info("input: the browser let the pointer go");
        setCursorLocked(false);
        // The browser keeps the Escape that frees its pointer (and another tab or a
        // dialog takes it with no key at all): to the game the loss is that Escape,
        // so in play it opens the pause menu, as Escape does on the desktop.
        keys_[int(Key::Escape)].Down();
        keys_[int(Key::Escape)].Up();
    }
}

void InputSystem::HandleEvent(const InputEvent& input) {
    const SDL_Event event = ToSdl(input);
    const bool touchWas = touchControlsActive();
    Handlers::NoteLastInput(*this, event);
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: Handlers::OnKey(*this, event.key); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: Handlers::OnMouseButton(*this, event.button); break;
    case SDL_MOUSEMOTION: Handlers::OnMouseMotion(*this, event.motion); break;
    case SDL_MOUSEWHEEL: Handlers::OnWheel(*this, event.wheel); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: Handlers::OnFinger(*this, event.tfinger); break;
    case SDL_WINDOWEVENT: Handlers::OnWindow(*this, event.window); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: Handlers::OnPadEvent(*this, input); break;
    case SDL_QUIT: quit_ = true; break;
    default: break;
    }
    AfterTouchSwitch(touchWas);  // also a layout mode left by its Done control
    for (const auto& listener : listeners_) listener(input);
}

void InputSystem::AddEventListener(std::function<void(const InputEvent&)> listener) {
    listeners_.push_back(std::move(listener));
}

static_assert(kKeyCount == SDL_NUM_SCANCODES);

void InputSystem::Handlers::OnKey(InputSystem& in, const SDL_KeyboardEvent& e) {
    int sc = e.keysym.scancode;
    if (sc <= SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES) return;
    if (e.type == SDL_KEYDOWN) in.keys_[sc].Down();
    else in.keys_[sc].Up();
}

void InputSystem::Handlers::OnMouseButton(InputSystem& in, const SDL_MouseButtonEvent& e) {
    // SDL repeats every touch as a mouse event; the finger events already count.
    if (e.which == SDL_TOUCH_MOUSEID) return;
    int index = ButtonIndex(e.button);
    if (index < 0) return;
    in.pointer_ = glm::vec2(float(e.x), float(e.y));
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // A lock the browser refused (or let go of) is asked for again with the next
    // press, while that press still counts as the player's gesture.
    if (down && in.cursorLocked_ && !in.pointerHeld() && in.window_ && BrowserPointerLock::Wanted())
        in.browserLock_.Ask(true);
    if (down) in.mouse_[index].Down();
    else in.mouse_[index].Up();
    // In touch play the left button stands in for a finger, so the on-screen
    // controls can be tried on a desktop.
    if (index == 0 && in.touchControlsShown()) {
        if (down) in.touch_.PointerDown(kMousePointer, in.pointer_);
        else in.touch_.PointerUp(kMousePointer, in.pointer_);
    }
}

void InputSystem::Handlers::OnMouseMotion(InputSystem& in, const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    in.pointer_ = glm::vec2(float(e.x), float(e.y));
    // SDL's y grows downwards. Negated as a float: an int of INT_MIN has no negative.
    in.motion_ += glm::vec2(float(e.xrel), -float(e.yrel));
    if (in.touchControlsShown()) in.touch_.PointerMove(kMousePointer, in.pointer_);
}

void InputSystem::Handlers::OnWheel(InputSystem& in, const SDL_MouseWheelEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    float notches = float(e.y);
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    in.wheel_ += notches;
}

void InputSystem::Handlers::OnFinger(InputSystem& in, const SDL_TouchFingerEvent& e) {
    // Touches SDL makes from the mouse: the mouse is fed to the controls directly.
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    TouchPointerId id{(long long)e.touchId, (long long)e.fingerId};
    glm::vec2 pos(e.x * float(in.width_), e.y * float(in.height_));
    // The pointer follows the newest finger down and stays where it lifted, so a
    // tap reads the same position at its press and its release whatever the
    // other fingers do meanwhile.
    if (e.type == SDL_FINGERDOWN) {
        in.pointerFinger_ = id;
        in.pointer_ = pos;
        if (in.touchControlsShown()) in.touch_.PointerDown(id, pos);
        return;
    }
    bool follows = in.pointerFinger_ && *in.pointerFinger_ == id;
    if (follows) in.pointer_ = pos;
    if (e.type == SDL_FINGERMOTION) {
        in.touch_.PointerMove(id, pos);
        return;
    }
    if (follows) in.pointerFinger_.reset();
    in.touch_.PointerUp(id, pos);
}

void InputSystem::Handlers::OnWindow(InputSystem& in, const SDL_WindowEvent& e) {
    if (in.window_ && e.windowID != SDL_GetWindowID(in.window_)) return;
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) in.SetScreenSize(e.data1, e.data2);
}

void InputSystem::Handlers::OnPadEvent(InputSystem& in, const InputEvent& e) {
    in.pads_.HandleEvent(e);
    in.nav_ = in.pads_.navigation();
}

void InputSystem::AttachWindow(SDL_Window* window) {
    window_ = window;
    if (!window_) return;
    pads_.Start();  // with a window SDL runs; no pads (or no udev) is no error
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SetScreenSize(w, h);
    setCursorLocked(cursorLocked_);
    setCursorVisible(cursorVisible_);
}

void InputSystem::SetScreenSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    touch_.Relayout(width_, height_);
}

void InputSystem::setCursorLocked(bool locked) {
    const bool was = cursorLocked_;
    cursorLocked_ = locked;
    // Some video drivers (offscreen among them) have no relative mode; the game
    // still reads the flag it asked for.
    if (!window_ || (locked && !BrowserPointerLock::Wanted())) return;
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    if (locked != was) browserLock_.Ask(locked);
}

void InputSystem::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    if (window_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void InputSystem::SetTouchControlsHidden(bool hidden) {
    if (hidden == touchHidden_) return;
    touchHidden_ = hidden;
    if (hidden) touch_.ReleaseAll();
}

void InputSystem::SetForceTouch(bool force) {
    const bool was = touchControlsActive();
    forceTouch_ = force;
    AfterTouchSwitch(was);
}

// --- touch play by the last input used ----------------------------------------------------

namespace {
// A pad stick must move this far (of 32767) to count: a resting stick drifts.
constexpr int kPadAxisThreshold = 8000;
} // namespace

void InputSystem::Handlers::NoteLastInput(InputSystem& in, const SDL_Event& e) {
    const Device device = DeviceOf(e);
    if (device == Device::None) return;
    in.UseDevice(device);
}

InputSystem::Device InputSystem::Handlers::DeviceOf(const SDL_Event& e) {
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
        // SDL's touch copies of mouse clicks are the mouse, not a finger.
        return e.tfinger.touchId != SDL_MOUSE_TOUCHID ? Device::Finger : Device::None;
    case SDL_MOUSEMOTION:
        // SDL's mouse copies of touches carry SDL_TOUCH_MOUSEID; a still "move" (a
        // warp, the window entered) is no sign of a hand on the mouse.
        return e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.xrel != 0 || e.motion.yrel != 0) ? Device::Pointer
                                                                                                 : Device::None;
    case SDL_MOUSEBUTTONDOWN: return e.button.which != SDL_TOUCH_MOUSEID ? Device::Pointer : Device::None;
    case SDL_MOUSEWHEEL: return e.wheel.which != SDL_TOUCH_MOUSEID ? Device::Pointer : Device::None;
    case SDL_KEYDOWN: return e.key.repeat ? Device::None : Device::Keyboard;
    case SDL_CONTROLLERBUTTONDOWN: return Device::Pad;
    case SDL_CONTROLLERAXISMOTION:
        return std::abs(int(e.caxis.value)) > kPadAxisThreshold ? Device::Pad : Device::None;
    default: return Device::None;
    }
}

void InputSystem::UseDevice(Device device) {
    lastDevice_ = device;
    touchSeen_ = touchSeen_ || device == Device::Finger;
}

void InputSystem::SetTouchLayoutMode(bool on) {
    const bool was = touchControlsActive();
    touch_.SetLayoutMode(on);
    AfterTouchSwitch(was);
}

void InputSystem::AfterTouchSwitch(bool wasActive) {
    const bool now = touchControlsActive();
    if (now == wasActive) return;
    Log::Info(now ? "input: touch controls on" : "input: touch controls off");
    // What the fingers held must come up, and the game must see it come up.
    if (!now) touch_.ReleaseAll();
}

// --- queries ---------------------------------------------------------------------------

bool InputSystem::Read(const ButtonState& s, Edge edge) {
    switch (edge) {
    case Edge::Held: return s.held;
    case Edge::Pressed: return s.pressed;
    case Edge::Released: return s.released;
    }
    return false;
}

bool InputSystem::ReadBinding(const InputBinding& b, Edge edge) const {
    switch (b.kind) {
    case InputBinding::Kind::Key: return Read(At(keys_, b.code), edge);
    case InputBinding::Kind::Pointer:
        // In touch play the left button drives the on-screen controls; counting it
        // here as well would make every tap on them an attack.
        if (b.code == 0 && touchControlsActive()) return false;
        return Read(At(mouse_, b.code), edge);
    case InputBinding::Kind::None: break;
    }
    return false;
}

bool InputSystem::ReadTouch(std::string_view name, Edge edge) const {
    // The controls only get pointers while touch play is on; reading them when it
    // has just gone off still shows the releases that switching it off made.
    switch (edge) {
    case Edge::Held: return touch_.Held(name);
    case Edge::Pressed: return touch_.Pressed(name);
    case Edge::Released: return touch_.Released(name);
    }
    return false;
}

bool InputSystem::ReadButton(std::string_view name, Edge edge) {
    const InputButton* button = map_.FindButton(name);
    if (!button) {
        ReportUnknown("button", name);
        return false;
    }
    for (const InputBinding& b : button->bindings) {
        if (ReadBinding(b, edge)) return true;
    }
    if (Read(pads_.Button(name), edge)) return true;
    return ReadTouch(name, edge);
}

bool InputSystem::GetButton(std::string_view name) { return ReadButton(name, Edge::Held); }
bool InputSystem::GetButtonDown(std::string_view name) { return ReadButton(name, Edge::Pressed); }
bool InputSystem::GetButtonUp(std::string_view name) { return ReadButton(name, Edge::Released); }

bool InputSystem::ReadTouchButton(std::string_view name, Edge edge) {
    if (!map_.FindButton(name)) {
        ReportUnknown("button", name);
        return false;
    }
    return ReadTouch(name, edge);
}

bool InputSystem::GetTouchButton(std::string_view name) { return ReadTouchButton(name, Edge::Held); }
bool InputSystem::GetTouchButtonDown(std::string_view name) { return ReadTouchButton(name, Edge::Pressed); }
bool InputSystem::GetTouchButtonUp(std::string_view name) { return ReadTouchButton(name, Edge::Released); }

glm::vec2 InputSystem::LookMotion() const {
    // In touch play the pointer belongs to the on-screen controls: only a drag in
    // the look area turns the view, not the mouse merely passing over the screen.
    return touchControlsActive() ? touch_.lookDelta() : motion_;
}

float InputSystem::KeyAxis(const InputAxis& axis) const {
    float v = 0.0f;
    if (ReadBinding(axis.positive, Edge::Held)) v += 1.0f;
    if (ReadBinding(axis.negative, Edge::Held)) v -= 1.0f;
    return v;
}

float InputSystem::GetAxisRaw(std::string_view name) {
    if (name == kAxisMouseX) return LookMotion().x * kPointerAxisScale + pads_.look().x;
    if (name == kAxisMouseY) return LookMotion().y * kPointerAxisScale + pads_.look().y;
    if (name == kAxisMouseScrollWheel) return (wheel_ + pads_.wheelNotches()) * kPointerAxisScale;
    const InputAxis* axis = map_.FindAxis(name);
    if (!axis) {
        ReportUnknown("axis", name);
        return 0.0f;
    }
    float v = KeyAxis(*axis);
    if (name == GamepadLayout::kMoveAxisX) v += pads_.move().x;
    if (name == GamepadLayout::kMoveAxisY) v += pads_.move().y;
    if (touchControlsActive()) {
        if (name == TouchControls::kStickAxisX) v += touch_.moveVector().x;
        if (name == TouchControls::kStickAxisY) v += touch_.moveVector().y;
    }
    return std::clamp(v, -1.0f, 1.0f);
}

void InputSystem::ReportUnknown(std::string_view kind, std::string_view name) {
    // Once per name: game code asks every frame, and one line says it all.
    std::string key = std::string(kind) + ' ' + std::string(name);
    if (!reported_.insert(key).second) return;
    Log::Error("input: no " + std::string(kind) + " named \"" + std::string(name) + "\" in the input map");
}

bool InputSystem::GetKey(Key key) const { return At(keys_, int(key)).held; }
bool InputSystem::GetKeyDown(Key key) const { return At(keys_, int(key)).pressed; }
bool InputSystem::GetKeyUp(Key key) const { return At(keys_, int(key)).released; }
bool InputSystem::GetMouseButton(int button) const { return At(mouse_, button).held; }
bool InputSystem::GetMouseButtonDown(int button) const { return At(mouse_, button).pressed; }
bool InputSystem::GetMouseButtonUp(int button) const { return At(mouse_, button).released; }

glm::vec2 InputSystem::mousePosition() const { return glm::vec2(pointer_.x, float(height_) - pointer_.y); }

} // namespace pf
