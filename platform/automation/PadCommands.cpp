#include "platform/automation/PadCommands.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/automation/ScriptRunner.h"

namespace pf {

namespace {

using Args = ScriptRunner::Args;

bool IsTrigger(SDL_GameControllerAxis axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// The script's pad. Its buttons and axes are numbered as SDL numbers a game
// controller's, so SDL's own mapping for virtual pads reads them as such.
class VirtualPad {
public:
    VirtualPad() = default;
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { Unplug(); }

    bool plugged() const { return joystick_ != nullptr; }

    CommandResult Plug() {
        if (plugged()) return CommandResult::Error("pad plug: the script's pad is plugged in already");
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            return CommandResult::Error("pad plug: this game runs without game-controller support");
        // A headless window never has the focus, and SDL drops pad input of an
        // unfocused game unless told otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = kName;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return CommandResult::Error(std::string("pad plug: SDL refused the pad: ") + SDL_GetError());
        if (!SDL_IsGameController(index)) {
            SDL_JoystickDetachVirtual(index);
            return CommandResult::Error("pad plug: SDL has no game-controller mapping for the script's pad");
        }
        joystick_ = SDL_JoystickOpen(index);
        if (!joystick_) {
            SDL_JoystickDetachVirtual(index);
            return CommandResult::Error(std::string("pad plug: cannot open the pad: ") + SDL_GetError());
        }
        id_ = SDL_JoystickInstanceID(joystick_);
        // A virtual axis rests at 0, which SDL reads as a half-pulled trigger.
        SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
        SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
        return CommandResult::Ok();
    }

    void Unplug() {
        if (!joystick_) return;
        // SDL frees every joystick when its joystick support stops; then ours is gone too.
        if (SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_JoystickFromInstanceID(id_) == joystick_) {
            const int index = DeviceIndex();
            SDL_JoystickClose(joystick_);
            if (index >= 0) SDL_JoystickDetachVirtual(index);
        }
        joystick_ = nullptr;
        id_ = -1;
    }

    void SetButton(SDL_GameControllerButton button, bool down) {
        if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }

    void SetAxis(SDL_GameControllerAxis axis, float value) {
        if (joystick_) SDL_JoystickSetVirtualAxis(joystick_, axis, RawAxis(axis, value));
    }

private:
    static constexpr const char* kName = "Cubeclaw Script Pad";

    // SDL reads a virtual trigger's full range -32768..32767 as 0..1 of its travel.
    static Sint16 RawAxis(SDL_GameControllerAxis axis, float value) {
        if (IsTrigger(axis)) return Sint16(std::lround(-32768.0f + std::clamp(value, 0.0f, 1.0f) * 65535.0f));
        const float v = std::clamp(value, -1.0f, 1.0f);
        return Sint16(std::lround(v >= 0.0f ? v * 32767.0f : v * 32768.0f));
    }

    // Device indices shift as devices come and go; the instance id stays.
    int DeviceIndex() const {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) return i;
        }
        return -1;
    }

    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

CommandResult RunButton(ScriptRunner& runner, const std::shared_ptr<VirtualPad>& pad, const Args& a) {
    const char* usage = "usage: pad button NAME down|up|tap";
    if (a.size() != 3) return CommandResult::Error(usage);
    // SDL's own names for a game controller's buttons: a, b, x, y, back, start, dpup ...
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(a[1].c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return CommandResult::Error("pad button: no button named " + a[1]);
    const std::string& action = a[2];
    if (action != "down" && action != "up" && action != "tap")
        return CommandResult::Error("pad button action must be down, up or tap: " + action);
    if (!pad->plugged()) return CommandResult::Error("pad button: no pad is plugged in (pad plug)");
    pad->SetButton(button, action != "up");
    if (action == "tap") runner.NextFrame([pad, button] { pad->SetButton(button, false); });
    return CommandResult::Ok();
}

CommandResult RunAxis(const std::shared_ptr<VirtualPad>& pad, const Args& a) {
    const char* usage = "usage: pad axis NAME VALUE";
    if (a.size() != 3) return CommandResult::Error(usage);
    // SDL's own names: leftx, lefty, rightx, righty, lefttrigger, righttrigger.
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(a[1].c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return CommandResult::Error("pad axis: no axis named " + a[1]);
    float value = 0.0f;
    if (!ParseFloatWord(a[2], &value)) return CommandResult::Error("pad axis: not a number: " + a[2]);
    const float low = IsTrigger(axis) ? 0.0f : -1.0f;
    if (value < low || value > 1.0f)
        return CommandResult::Error("pad axis: " + a[1] + " goes from " + (low < 0.0f ? "-1" : "0") + " to 1, not " + a[2]);
    if (!pad->plugged()) return CommandResult::Error("pad axis: no pad is plugged in (pad plug)");
    pad->SetAxis(axis, value);
    return CommandResult::Ok();
}

CommandResult RunPad(ScriptRunner& runner, const std::shared_ptr<VirtualPad>& pad, const Args& a) {
    if (a.empty()) return CommandResult::Error("usage: pad plug|unplug|button|axis ...");
    const std::string& verb = a[0];
    if (verb == "plug" || verb == "unplug") {
        if (a.size() != 1) return CommandResult::Error("usage: pad " + verb);
        if (verb == "plug") return pad->Plug();
        if (!pad->plugged()) return CommandResult::Error("pad unplug: no pad is plugged in");
        pad->Unplug();
        return CommandResult::Ok();
    }
    if (verb == "button") return RunButton(runner, pad, a);
    if (verb == "axis") return RunAxis(pad, a);
    return CommandResult::Error("pad: no such pad command: " + verb + " (plug, unplug, button, axis)");
}

CommandResult ExpectPads(const Args& a) {
    int want = 0;
    if (a.size() != 1 || !ParseIntWord(a[0], &want) || want < 0) return CommandResult::Error("usage: expect pad N");
    // Plugged in and opened by the game: a pad it never opened is no pad to the player.
    int got = 0;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_IsGameController(i) && SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) ++got;
        }
    }
    if (got == want) return CommandResult::Ok();
    return CommandResult::Failed("expected " + a[0] + " pads connected, got " + std::to_string(got));
}

} // namespace

void RegisterPadCommands(ScriptRunner& runner) {
    auto pad = std::make_shared<VirtualPad>();
    runner.RegisterCommand("pad", [&runner, pad](const Args& a) { return RunPad(runner, pad, a); });
    runner.RegisterExpect("pad", ExpectPads);
}

} // namespace pf
