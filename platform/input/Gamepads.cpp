/*
 * Turns SDL controller events into per-pad button, trigger and axis state, and answers queries by
 * merging all pads. NewFrame must run before the frame's events, because it clears the edges,
 * wheel and menu steps those events then fill in. Button and stick queries read the stored state
 * afterwards. Menu steps come from two places: held directions repeating in NewFrame, and
 * direction changes found after each button, axis or removal event.
 */
#include "platform/input/Gamepads.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace pf {

namespace {

// SDL's axes run -32768..32767; triggers only 0..32767.
float Normalised(Sint16 value) { return value >= 0 ? float(value) / 32767.0f : float(value) / 32768.0f; }

// Event values index fixed arrays, so both range checks come before any lookup.
bool IsButton(int button) { return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX; }
bool IsAxis(int axis) { return axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX; }

// Indexes flicks_, one latch for each direction of the stick.
enum Flick { kRight, kLeft, kUp, kDown };

} // namespace

Gamepads::~Gamepads() {
    // Handles are closed only while the controller subsystem still runs; once it has been shut
    // down they are no longer valid to pass to SDL.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (Pad& pad : pads_) {
            if (pad.handle) SDL_GameControllerClose(pad.handle);
        }
    }
    // Only the instance that started the subsystem gives it back, so one started elsewhere is left
    // running.
    if (startedSdl_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Start() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Error(std::string("input: no game controllers: ") + SDL_GetError());
            return false;
        }
        startedSdl_ = true;
    }
    // SDL also queues a device-added event for each of these; Open skips pads it has.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
    return true;
}

void Gamepads::NewFrame(float dt) {
    // A removed pad stays listed until here, so the release edges from its removal can be read for
    // the rest of that frame.
    std::erase_if(pads_, [](const Pad& p) { return p.gone; });
    for (Pad& pad : pads_) {
        for (ButtonState& b : pad.buttons) b.ClearEdges();
        for (ButtonState& t : pad.triggers) t.ClearEdges();
    }
    dt_ = std::max(dt, 0.0f);
    wheel_ = 0.0f;
    nav_ = {};
    // Repeats are worked out before the frame's events; a fresh direction arriving in an event
    // then overwrites the repeat.
    nav_.moveX = navX_.Advance(dt_);
    nav_.moveY = navY_.Advance(dt_);
}

// True means the event was of a controller type, even if it named an unknown pad and changed
// nothing.
bool Gamepads::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    // For an added device `which` is a device index, but for a removed one it is the instance id,
    // hence Open and Remove take different numbers.
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Remove(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: OnButton(e.cbutton); return true;
    case SDL_CONTROLLERAXISMOTION: OnAxis(e.caxis); return true;
    default: return false;
    }
}

void Gamepads::Open(int deviceIndex) {
    // Joysticks for which SDL has no controller mapping are left out.
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (Find(id)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Error(std::string("input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(handle);
    // SDL may return null for the name, which std::string must not be built from.
    Add(id, name ? name : "unnamed pad", handle);
}

void Gamepads::Add(SDL_JoystickID id, std::string name, SDL_GameController* handle) {
    if (Find(id)) return;
    Pad pad;
    pad.id = id;
    pad.name = std::move(name);
    pad.handle = handle;
    Log::Info("gamepad connected: " + pad.name);
    pads_.push_back(std::move(pad));
}

void Gamepads::Remove(SDL_JoystickID id) {
    Pad* pad = Find(id);
    if (!pad) return;
    // Whatever was held gets a release edge and the axes go to 0, so nothing stays stuck. The
    // entry is still visited by the merging queries this frame and must contribute no held input.
    ReleaseAll(*pad);
    // A pad added with a null handle has nothing to close.
    if (pad->handle && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(pad->handle);
    pad->handle = nullptr;
    pad->gone = true;
    Log::Info("gamepad disconnected: " + pad->name);
    // Recomputed after the axes and buttons are cleared, so a direction held only on this pad
    // stops repeating.
    UpdateNavDirection();
}

int Gamepads::count() const {
    // Removed pads remain in the list until the next NewFrame and are not counted.
    return int(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.gone; }));
}

void Gamepads::SetDeadZone(float zone) { deadZone_ = std::clamp(zone, 0.0f, 0.95f); }

Gamepads::Pad* Gamepads::Find(SDL_JoystickID id) {
    for (Pad& pad : pads_) {
        // Skipping removed entries lets the same id be added again before the old entry is erased.
        if (pad.id == id && !pad.gone) return &pad;
    }
    return nullptr;
}

void Gamepads::ReleaseAll(Pad& pad) {
    for (ButtonState& b : pad.buttons) b.Up();
    for (ButtonState& t : pad.triggers) t.Up();
    // Reset along with the axes: a latch left on would hide the next pull, as no change would be
    // reported.
    pad.triggerLatch = {};
    pad.axes = {};
}

void Gamepads::OnButton(const SDL_ControllerButtonEvent& e) {
    Pad* pad = Find(e.which);
    if (!pad || !IsButton(e.button)) return;
    ButtonState& b = pad->buttons[e.button];
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    // Taken before Down sets `held`, so a repeated down event does not add another wheel notch or
    // menu press.
    const bool press = down && !b.held;
    if (down) b.Down();
    else b.Up();
    if (press) {
        // Notches add up within the frame: two presses up and one down leave +1.
        if (e.button == GamepadLayout::kWheelUp) wheel_ += 1.0f;
        if (e.button == GamepadLayout::kWheelDown) wheel_ -= 1.0f;
        if (e.button == GamepadLayout::kNavSubmit) nav_.submit = true;
        if (e.button == GamepadLayout::kNavCancel) nav_.cancel = true;
    }
    UpdateNavDirection();
}

void Gamepads::OnAxis(const SDL_ControllerAxisEvent& e) {
    Pad* pad = Find(e.which);
    if (!pad || !IsAxis(e.axis)) return;
    const float value = Normalised(e.value);
    pad->axes[e.axis] = value;
    for (size_t i = 0; i < kTriggerCount; ++i) {
        if (GamepadLayout::kTriggers[i].axis != e.axis) continue;
        // Passes only when the latch switches. Going 0.3, 0.6, 0.45, 0.39, the trigger presses at
        // 0.6 and releases at 0.39.
        if (!pad->triggerLatch[i].Update(value, GamepadLayout::kTriggerPress, GamepadLayout::kTriggerRelease)) continue;
        if (pad->triggerLatch[i].on) pad->triggers[i].Down();
        else pad->triggers[i].Up();
    }
    UpdateNavDirection();
}

ButtonState Gamepads::Button(std::string_view name) const {
    // Several sources can share a name, as Y and Start do for "Pause". The flags are combined
    // separately, so `released` can be true while another source still holds the button.
    ButtonState merged;
    auto add = [&merged](const ButtonState& s) {
        merged.held = merged.held || s.held;
        merged.pressed = merged.pressed || s.pressed;
        merged.released = merged.released || s.released;
    };
    for (const Pad& pad : pads_) {
        for (const GamepadButtonRole& role : GamepadLayout::kButtons) {
            if (role.name == name) add(pad.buttons[role.button]);
        }
        for (size_t i = 0; i < kTriggerCount; ++i) {
            if (GamepadLayout::kTriggers[i].name == name) add(pad.triggers[i]);
        }
    }
    return merged;
}

bool Gamepads::AnyHeld(SDL_GameControllerButton button) const {
    return std::any_of(pads_.begin(), pads_.end(), [button](const Pad& p) { return p.buttons[button].held; });
}

glm::vec2 Gamepads::Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
    // The dead zone is applied to each pad before adding, so small drifts on several pads cannot
    // sum to movement. The sum itself is not capped and can exceed 1 with two pads.
    glm::vec2 sum(0.0f);
    // SDL's stick y grows downwards; the game's axes grow up.
    for (const Pad& pad : pads_) sum += RadialDeadZone(glm::vec2(pad.axes[x], -pad.axes[y]), deadZone_);
    return sum;
}

glm::vec2 Gamepads::move() const { return Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY); }

glm::vec2 Gamepads::look() const {
    // A stick gives a rate, so it is scaled by the frame time: full deflection at 1/60 s yields 36
    // / 60 = 0.6 units, and a frame time of 0 yields none.
    return Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY) * (GamepadLayout::kLookAxisPerSecond * dt_);
}

void Gamepads::UpdateNavDirection() {
    // These values have already been through the dead zone, so with a zone of 0.2 the raw stick
    // must pass 0.6 to exceed the press threshold of 0.5.
    const glm::vec2 stick = move();
    const float press = GamepadLayout::kNavPress, release = GamepadLayout::kNavRelease;
    flicks_[kRight].Update(stick.x, press, release);
    // The latch only reacts to positive values, so left and down feed it the negated axis.
    flicks_[kLeft].Update(-stick.x, press, release);
    flicks_[kUp].Update(stick.y, press, release);
    flicks_[kDown].Update(-stick.y, press, release);
    // A D-pad held decides its axis; the stick only when the D-pad is left alone.
    int x = int(AnyHeld(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) - int(AnyHeld(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    int y = int(AnyHeld(SDL_CONTROLLER_BUTTON_DPAD_UP)) - int(AnyHeld(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    // Opposite D-pad directions held together also cancel to 0 and leave the axis to the stick.
    if (x == 0) x = int(flicks_[kRight].on) - int(flicks_[kLeft].on);
    if (y == 0) y = int(flicks_[kUp].on) - int(flicks_[kDown].on);
    // Hold returns nonzero only for a change to a new direction, so calling this after every event
    // does not repeat a step. Letting go returns 0 and keeps a step already made this frame.
    if (int step = navX_.Hold(x)) nav_.moveX = step;
    if (int step = navY_.Hold(y)) nav_.moveY = step;
}

} // namespace pf
