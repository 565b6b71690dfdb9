/*
 * Turns SDL controller events into the frame's merged button, stick, wheel and menu state.
 * NewFrame comes first in a frame: it clears the edges, wheel notches and menu steps that the
 * events handled after it build up again, and the readers then see the result. Button, axis and
 * unplug events find their pad by instance id, change its state and end by working out the menu
 * direction over all pads. An unplugged pad stays in the list with everything released until the
 * next NewFrame, so the readers still meet its release edges.
 */
#include "platform/input/Gamepads.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/input/SdlEvent.h"

namespace pf {

namespace {

// SDL's axes run -32768..32767; triggers only 0..32767.
float Normalised(Sint16 value) { return value >= 0 ? float(value) / 32767.0f : float(value) / 32768.0f; }

bool IsButton(int button) { return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX; }
bool IsAxis(int axis) { return axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX; }

// Indexes into flicks_, one latch for each direction.
enum Flick { kRight, kLeft, kUp, kDown };

SDL_GameController* Handle(void* handle) { return static_cast<SDL_GameController*>(handle); }

// Our numbers are SDL's.
static_assert(kPadButtonCount == SDL_CONTROLLER_BUTTON_MAX && kPadAxisCount == SDL_CONTROLLER_AXIS_MAX);
static_assert(int(PadButton::A) == SDL_CONTROLLER_BUTTON_A && int(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(int(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(int(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
static_assert(sizeof(PadId) == sizeof(SDL_JoystickID));

} // namespace

// SDL may have been shut down before this runs, and its controller handles can then no longer be
// closed, so that happens only while the subsystem is up. Quitting it is left to whoever started
// it.
Gamepads::~Gamepads() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (Pad& pad : pads_) {
            if (pad.handle) SDL_GameControllerClose(Handle(pad.handle));
        }
    }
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
    std::erase_if(pads_, [](const Pad& p) { return p.gone; });
    for (Pad& pad : pads_) {
        for (ButtonState& b : pad.buttons) b.ClearEdges();
        for (ButtonState& t : pad.triggers) t.ClearEdges();
    }
    // A negative step counts as no time; look() scales by this value until the next NewFrame.
    dt_ = std::max(dt, 0.0f);
    wheel_ = 0.0f;
    nav_ = {};
    nav_.moveX = navX_.Advance(dt_);
    nav_.moveY = navY_.Advance(dt_);
}

bool Gamepads::HandleEvent(const InputEvent& event) {
    const SDL_Event e = ToSdl(event);
    switch (e.type) {
    // For an added device `which` is a device index, for the other events an instance id, so only
    // this one goes through Open.
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Remove(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: OnButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN); return true;
    case SDL_CONTROLLERAXISMOTION: OnAxis(e.caxis.which, e.caxis.axis, Normalised(e.caxis.value)); return true;
    default: return false;
    }
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (Find(id)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Error(std::string("input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(handle);
    Add(id, name ? name : "unnamed pad", handle);
}

void Gamepads::Add(PadId id, std::string name, void* handle) {
    if (Find(id)) return;
    Pad pad;
    pad.id = id;
    pad.name = std::move(name);
    pad.handle = handle;
    Log::Info("gamepad connected: " + pad.name);
    pads_.push_back(std::move(pad));
}

void Gamepads::Remove(PadId id) {
    Pad* pad = Find(id);
    if (!pad) return;
    // Zeroes the axes as well as the buttons, so UpdateNavDirection below no longer counts this
    // pad's stick or D-pad.
    ReleaseAll(*pad);
    if (pad->handle && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(Handle(pad->handle));
    // Cleared so that the destructor does not close the same handle again.
    pad->handle = nullptr;
    pad->gone = true;
    Log::Info("gamepad disconnected: " + pad->name);
    UpdateNavDirection();
}

int Gamepads::count() const {
    return int(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.gone; }));
}

void Gamepads::SetDeadZone(float zone) { deadZone_ = std::clamp(zone, 0.0f, 0.95f); }

// The pointer goes into pads_, so it holds only until a pad is added or erased.
Gamepads::Pad* Gamepads::Find(PadId id) {
    for (Pad& pad : pads_) {
        if (pad.id == id && !pad.gone) return &pad;
    }
    return nullptr;
}

void Gamepads::ReleaseAll(Pad& pad) {
    for (ButtonState& b : pad.buttons) b.Up();
    for (ButtonState& t : pad.triggers) t.Up();
    pad.triggerLatch = {};
    pad.axes = {};
}

void Gamepads::OnButton(PadId id, int button, bool down) {
    Pad* pad = Find(id);
    if (!pad || !IsButton(button)) return;
    ButtonState& b = pad->buttons[button];
    // Taken before Down() sets held: a repeated down event must not add another notch or menu
    // press.
    const bool press = down && !b.held;
    if (down) b.Down();
    else b.Up();
    if (press) {
        if (button == int(GamepadLayout::kWheelUp)) wheel_ += 1.0f;
        if (button == int(GamepadLayout::kWheelDown)) wheel_ -= 1.0f;
        if (button == int(GamepadLayout::kNavSubmit)) nav_.submit = true;
        if (button == int(GamepadLayout::kNavCancel)) nav_.cancel = true;
    }
    UpdateNavDirection();
}

void Gamepads::OnAxis(PadId id, int axis, float value) {
    Pad* pad = Find(id);
    if (!pad || !IsAxis(axis)) return;
    pad->axes[axis] = value;
    for (size_t i = 0; i < kTriggerCount; ++i) {
        if (int(GamepadLayout::kTriggers[i].axis) != axis) continue;
        // Goes on only when the latch switched. With press at 0.5 and release at 0.4, readings of
        // 0.6, 0.45 and 0.3 give one Down, nothing, then one Up.
        if (!pad->triggerLatch[i].Update(value, GamepadLayout::kTriggerPress, GamepadLayout::kTriggerRelease)) continue;
        if (pad->triggerLatch[i].on) pad->triggers[i].Down();
        else pad->triggers[i].Up();
    }
    UpdateNavDirection();
}

// Merges over every pad and every part with this name, so Y and Start both feed "Pause". One pad
// letting go while another still holds gives held and released at once. A name the layout does not
// have returns all false.
ButtonState Gamepads::Button(std::string_view name) const {
    ButtonState merged;
    auto add = [&merged](const ButtonState& s) {
        merged.held = merged.held || s.held;
        merged.pressed = merged.pressed || s.pressed;
        merged.released = merged.released || s.released;
    };
    for (const Pad& pad : pads_) {
        for (const GamepadButtonRole& role : GamepadLayout::kButtons) {
            if (role.name == name) add(pad.buttons[size_t(role.button)]);
        }
        for (size_t i = 0; i < kTriggerCount; ++i) {
            if (GamepadLayout::kTriggers[i].name == name) add(pad.triggers[i]);
        }
    }
    return merged;
}

bool Gamepads::AnyHeld(PadButton button) const {
    return std::any_of(pads_.begin(), pads_.end(), [button](const Pad& p) { return p.buttons[size_t(button)].held; });
}

glm::vec2 Gamepads::Stick(PadAxis x, PadAxis y) const {
    glm::vec2 sum(0.0f);
    // SDL's stick y grows downwards; the game's axes grow up.
    for (const Pad& pad : pads_) sum += RadialDeadZone(glm::vec2(pad.axes[size_t(x)], -pad.axes[size_t(y)]), deadZone_);
    return sum;
}

glm::vec2 Gamepads::move() const { return Stick(PadAxis::LeftX, PadAxis::LeftY); }

glm::vec2 Gamepads::look() const {
    return Stick(PadAxis::RightX, PadAxis::RightY) * (GamepadLayout::kLookAxisPerSecond * dt_);
}

void Gamepads::UpdateNavDirection() {
    const glm::vec2 stick = move();
    const float press = GamepadLayout::kNavPress, release = GamepadLayout::kNavRelease;
    flicks_[kRight].Update(stick.x, press, release);
    flicks_[kLeft].Update(-stick.x, press, release);
    flicks_[kUp].Update(stick.y, press, release);
    flicks_[kDown].Update(-stick.y, press, release);
    // A D-pad held decides its axis; the stick only when the D-pad is left alone.
    int x = int(AnyHeld(PadButton::DpadRight)) - int(AnyHeld(PadButton::DpadLeft));
    int y = int(AnyHeld(PadButton::DpadUp)) - int(AnyHeld(PadButton::DpadDown));
    if (x == 0) x = int(flicks_[kRight].on) - int(flicks_[kLeft].on);
    if (y == 0) y = int(flicks_[kUp].on) - int(flicks_[kDown].on);
    // Hold returns 0 when the direction is unchanged or let go, and the step already in nav_ is
    // then kept: a D-pad tapped and released inside one frame still moves the focus, and a repeat
    // from NewFrame survives later events.
    if (int step = navX_.Hold(x)) nav_.moveX = step;
    if (int step = navY_.Hold(y)) nav_.moveY = step;
}

} // namespace pf
