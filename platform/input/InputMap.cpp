#include "platform/input/InputMap.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace pf {

namespace {
constexpr std::string_view kPrefix = "input.";
constexpr std::string_view kAlt = "alt";
constexpr std::string_view kPositive = "positive";
constexpr std::string_view kNegative = "negative";

InputBinding Key(SDL_Scancode sc) { return InputBinding::Key(sc); }

// Works for const and mutable lists alike.
template <class List>
auto FindNamed(List& list, std::string_view name) -> decltype(&list.front()) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& t) { return t.name == name; });
    return it == list.end() ? nullptr : &*it;
}
} // namespace

InputMap InputMap::Defaults() {
    InputMap map;
    map.DefaultButtons();
    map.DefaultAxes();
    return map;
}

void InputMap::DefaultButtons() {
    SetButton("Pause", Key(SDL_SCANCODE_P));
    // "Inventry" is spelt as the game spells it; E is the second key players reach for.
    SetButton("Inventry", Key(SDL_SCANCODE_I), Key(SDL_SCANCODE_E));
    SetButton("Run", Key(SDL_SCANCODE_LSHIFT));
    SetButton("Jump", Key(SDL_SCANCODE_SPACE));
    SetButton("Crouch", Key(SDL_SCANCODE_C));
    SetButton("Attack", InputBinding::Pointer(0));
    SetButton("Zoom", InputBinding::Pointer(1));
    SetButton("Reload", Key(SDL_SCANCODE_R));
    SetButton("Interact", Key(SDL_SCANCODE_F));
    SetButton("ClearWeapon", Key(SDL_SCANCODE_BACKSPACE));
    SetButton("DropItem", Key(SDL_SCANCODE_Q));
    SetButton("Accept1", Key(SDL_SCANCODE_RETURN));
    SetButton("Accept2", Key(SDL_SCANCODE_KP_ENTER));
    // Served only by the look area of the touch controls.
    SetButton("LookAt", InputBinding{});
    // Takes the held block and places it at the aimed face: the pad's left trigger and
    // the tap of the centre-crosshair touch mode. No key by default; players bind one.
    SetButton("Place", InputBinding{});
}

void InputMap::DefaultAxes() {
    SetAxis("Horizontal", Key(SDL_SCANCODE_D), Key(SDL_SCANCODE_A));
    SetAxis("Vertical", Key(SDL_SCANCODE_W), Key(SDL_SCANCODE_S));
}

InputMap InputMap::FromStore(const InputMapStore& store) {
    InputMap map;
    for (const auto& [key, value] : store.Load()) map.ReadEntry(key, value);
    if (map.buttons_.empty()) map.DefaultButtons();
    if (map.axes_.empty()) map.DefaultAxes();
    return map;
}

void InputMap::ReadEntry(const std::string& key, const std::string& value) {
    std::string_view k(key);
    if (k.substr(0, kPrefix.size()) != kPrefix) return;  // not ours
    k.remove_prefix(kPrefix.size());
    size_t dot = k.find('.');
    std::string_view name = k.substr(0, dot);
    std::string_view part = dot == std::string_view::npos ? std::string_view() : k.substr(dot + 1);
    if (name.empty() || (!part.empty() && part != kAlt && part != kPositive && part != kNegative)) {
        Log::Error("input: stored entry \"" + key + "\" is not an input-map entry");
        return;
    }
    std::optional<InputBinding> binding = InputBinding::Parse(value);
    bool isAxis = part == kPositive || part == kNegative;
    if (!binding || (isAxis && binding->kind == InputBinding::Kind::Pointer)) {
        Log::Error("input: stored entry \"" + key + "\" = \"" + value + "\" names no " +
                   (isAxis ? "key" : "key or pointer button"));
        binding = InputBinding{};  // keep the name known, unbound
    }
    if (isAxis) {
        InputAxis& axis = AxisNamed(name);
        (part == kPositive ? axis.positive : axis.negative) = *binding;
    } else {
        ButtonNamed(name).bindings[part.empty() ? 0 : 1] = *binding;
    }
}

void InputMap::SaveTo(InputMapStore& store) const {
    InputMapStore::Entries entries;
    const std::string prefix(kPrefix);
    for (const InputButton& b : buttons_) {
        entries[prefix + b.name] = b.bindings[0].Text();
        if (b.bindings[1].bound()) entries[prefix + b.name + "." + std::string(kAlt)] = b.bindings[1].Text();
    }
    for (const InputAxis& a : axes_) {
        entries[prefix + a.name + "." + std::string(kPositive)] = a.positive.Text();
        entries[prefix + a.name + "." + std::string(kNegative)] = a.negative.Text();
    }
    store.Save(entries);
}

void InputMap::SetButton(std::string name, InputBinding first, InputBinding second) {
    InputButton& b = ButtonNamed(name);
    b.bindings = {first, second};
}

void InputMap::SetAxis(std::string name, InputBinding positive, InputBinding negative) {
    InputAxis& a = AxisNamed(name);
    a.positive = positive;
    a.negative = negative;
}

InputButton& InputMap::ButtonNamed(std::string_view name) {
    if (InputButton* b = FindNamed(buttons_, name)) return *b;
    buttons_.push_back(InputButton{std::string(name)});
    return buttons_.back();
}

InputAxis& InputMap::AxisNamed(std::string_view name) {
    if (InputAxis* a = FindNamed(axes_, name)) return *a;
    axes_.push_back(InputAxis{std::string(name)});
    return axes_.back();
}

const InputButton* InputMap::FindButton(std::string_view name) const {
    return FindNamed(buttons_, name);
}

const InputAxis* InputMap::FindAxis(std::string_view name) const {
    return FindNamed(axes_, name);
}

} // namespace pf
