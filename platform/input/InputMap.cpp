/*
 * Holds the named buttons and axes in two lists and moves them between defaults, store and
 * callers. Loading parses the stored entries into a separate map first, then lays each name found
 * there over a fresh set of defaults. Setters go through ButtonNamed or AxisNamed, which add a
 * missing name at the end, while Rebind and the lookups never add one. List order is therefore
 * insertion order, and Slots and Conflicts report in it.
 */
#include "platform/input/InputMap.h"

#include <algorithm>

#include <SDL_scancode.h>

#include "platform/engine/Log.h"

namespace pf {

namespace {
constexpr std::string_view kPrefix = InputMap::kStorePrefix;
constexpr std::string_view kAlt = "alt";
constexpr std::string_view kPositive = "positive";
constexpr std::string_view kNegative = "negative";

// Key takes the scancode's number unchanged, so the two numberings must stay equal.
InputBinding KeyBinding(SDL_Scancode sc) { return InputBinding::Key(pf::Key(int(sc))); }

// Works for const and mutable lists alike.
template <class List>
auto FindNamed(List& list, std::string_view name) -> decltype(&list.front()) {
    // Linear search for the first match. The pointer returned goes into the vector itself, so
    // adding a name to that list can leave it dangling.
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
    SetButton("Pause", KeyBinding(SDL_SCANCODE_P));
    // "Inventry" is spelt as the game spells it; E is the second key players reach for.
    SetButton("Inventry", KeyBinding(SDL_SCANCODE_I), KeyBinding(SDL_SCANCODE_E));
    SetButton("Run", KeyBinding(SDL_SCANCODE_LSHIFT));
    SetButton("Jump", KeyBinding(SDL_SCANCODE_SPACE));
    SetButton("Crouch", KeyBinding(SDL_SCANCODE_C));
    // Pointer codes follow kPointerLeft and kPointerRight, not SDL's button numbers: 0 is left, 1
    // is right.
    SetButton("Attack", InputBinding::Pointer(0));
    SetButton("Zoom", InputBinding::Pointer(1));
    SetButton("Reload", KeyBinding(SDL_SCANCODE_R));
    SetButton("Interact", KeyBinding(SDL_SCANCODE_F));
    SetButton("ClearWeapon", KeyBinding(SDL_SCANCODE_BACKSPACE));
    SetButton("DropItem", KeyBinding(SDL_SCANCODE_Q));
    SetButton("Accept1", KeyBinding(SDL_SCANCODE_RETURN));
    SetButton("Accept2", KeyBinding(SDL_SCANCODE_KP_ENTER));
    // Served only by the look area of the touch controls.
    SetButton("LookAt", InputBinding{});
    // Takes the held block and places it at the aimed face: the pad's left trigger and
    // the tap of the centre-crosshair touch mode. No key by default; players bind one.
    SetButton("Place", InputBinding{});
}

void InputMap::DefaultAxes() {
    SetAxis("Horizontal", KeyBinding(SDL_SCANCODE_D), KeyBinding(SDL_SCANCODE_A));
    SetAxis("Vertical", KeyBinding(SDL_SCANCODE_W), KeyBinding(SDL_SCANCODE_S));
}

InputMap InputMap::FromStore(const EntryStore& store) {
    InputMap stored;
    for (const auto& [key, value] : store.Load()) stored.ReadEntry(key, value);
    // A stored name replaces both of its defaults, so a second binding the player
    // cleared (and the save left out) stays cleared.
    InputMap map = Defaults();
    // A stored name without a default is appended after the defaults, so it survives loading and
    // the next save.
    for (const InputButton& b : stored.buttons_) map.SetButton(b.name, b.bindings[0], b.bindings[1]);
    for (const InputAxis& a : stored.axes_) map.SetAxis(a.name, a.positive, a.negative);
    return map;
}

// Splits a key into name and part: "input.bind.Jump.alt" loses the prefix, splits at the dot into
// "Jump" and "alt", and fills bindings[1]. With no dot the part is empty and bindings[0] is
// filled.
void InputMap::ReadEntry(const std::string& key, const std::string& value) {
    std::string_view k(key);
    if (k.substr(0, kPrefix.size()) != kPrefix) return;  // not ours
    k.remove_prefix(kPrefix.size());
    // The split is at the first dot, so a name containing one cannot be read back: "A.B" gives the
    // part "B", which is rejected.
    size_t dot = k.find('.');
    std::string_view name = k.substr(0, dot);
    std::string_view part = dot == std::string_view::npos ? std::string_view() : k.substr(dot + 1);
    if (name.empty() || (!part.empty() && part != kAlt && part != kPositive && part != kNegative)) {
        Log::Error("input: stored entry \"" + key + "\" is not an input-map entry");
        return;
    }
    std::optional<InputBinding> binding = InputBinding::Parse(value);
    bool isAxis = part == kPositive || part == kNegative;
    // A pointer button on an axis is turned down here as in Rebind. The slot then ends up unbound,
    // and since the name now counts as stored, FromStore does not bring its default back.
    if (!binding || (isAxis && binding->kind == InputBinding::Kind::Pointer)) {
        Log::Error("input: stored entry \"" + key + "\" = \"" + value + "\" names no " +
                   (isAxis ? "key" : "key or pointer button"));
        binding = InputBinding{};  // keep the name known, unbound
    }
    if (isAxis) {
        // The first entry for an axis creates it and the second finds it again, so their order
        // does not matter. If only one is stored, the other side stays unbound.
        InputAxis& axis = AxisNamed(name);
        (part == kPositive ? axis.positive : axis.negative) = *binding;
    } else {
        ButtonNamed(name).bindings[part.empty() ? 0 : 1] = *binding;
    }
}

bool InputMap::SaveTo(EntryStore& store) const {
    EntryStore::Entries entries;
    const std::string prefix(kPrefix);
    for (const InputButton& b : buttons_) {
        // Written even when unbound: the entry is what marks the name as stored, and without it
        // the next load would restore the default.
        entries[prefix + b.name] = b.bindings[0].Text();
        if (b.bindings[1].bound()) entries[prefix + b.name + "." + std::string(kAlt)] = b.bindings[1].Text();
    }
    for (const InputAxis& a : axes_) {
        entries[prefix + a.name + "." + std::string(kPositive)] = a.positive.Text();
        entries[prefix + a.name + "." + std::string(kNegative)] = a.negative.Text();
    }
    return store.Save(entries);
}

// Replaces both slots, so leaving out `second` clears an existing second binding. Rebind changes
// one slot alone.
void InputMap::SetButton(std::string name, InputBinding first, InputBinding second) {
    InputButton& b = ButtonNamed(name);
    b.bindings = {first, second};
}

void InputMap::SetAxis(std::string name, InputBinding positive, InputBinding negative) {
    InputAxis& a = AxisNamed(name);
    a.positive = positive;
    a.negative = negative;
}

// An empty optional means the name is unknown; a known but unbound slot returns a binding whose
// bound() is false.
std::optional<InputBinding> InputMap::Binding(const InputSlot& slot) const {
    if (slot.axis()) {
        const InputAxis* a = FindAxis(slot.name);
        if (!a) return std::nullopt;
        return slot.part == InputSlot::Part::Positive ? a->positive : a->negative;
    }
    const InputButton* b = FindButton(slot.name);
    if (!b) return std::nullopt;
    return b->bindings[slot.part == InputSlot::Part::First ? 0 : 1];
}

bool InputMap::Rebind(const InputSlot& slot, InputBinding binding) {
    if (slot.axis()) {
        // The axes read keys only.
        InputAxis* a = FindNamed(axes_, slot.name);
        // Looked up with FindNamed rather than AxisNamed, so a refused call adds no name to the
        // map.
        if (!a || binding.kind == InputBinding::Kind::Pointer) return false;
        (slot.part == InputSlot::Part::Positive ? a->positive : a->negative) = binding;
        return true;
    }
    InputButton* b = FindNamed(buttons_, slot.name);
    if (!b) return false;
    b->bindings[slot.part == InputSlot::Part::First ? 0 : 1] = binding;
    return true;
}

std::vector<std::pair<InputSlot, InputBinding>> InputMap::Slots() const {
    using Part = InputSlot::Part;
    std::vector<std::pair<InputSlot, InputBinding>> slots;
    for (const InputButton& b : buttons_) {
        slots.push_back({{b.name, Part::First}, b.bindings[0]});
        slots.push_back({{b.name, Part::Second}, b.bindings[1]});
    }
    for (const InputAxis& a : axes_) {
        slots.push_back({{a.name, Part::Positive}, a.positive});
        slots.push_back({{a.name, Part::Negative}, a.negative});
    }
    return slots;
}

std::vector<InputConflict> InputMap::Conflicts() const {
    const auto slots = Slots();
    std::vector<InputConflict> conflicts;
    for (size_t i = 0; i < slots.size(); ++i) {
        const auto& [a, binding] = slots[i];
        if (!binding.bound()) continue;
        // Starting after i reports each pair once. Three names on one key give three conflicts:
        // first with second, first with third, second with third.
        for (size_t j = i + 1; j < slots.size(); ++j) {
            const auto& [b, other] = slots[j];
            // Slots are compared by name alone, so a button with the same key in both of its slots
            // is not a conflict.
            if (other == binding && b.name != a.name) conflicts.push_back({binding, a, b});
        }
    }
    return conflicts;
}

InputMap InputMap::Unbound() const {
    InputMap map;
    for (const InputButton& b : buttons_) map.SetButton(b.name, {});
    for (const InputAxis& a : axes_) map.SetAxis(a.name, {}, {});
    return map;
}

// The reference holds only until the next name is added, as push_back may move the list. A new
// button starts with both slots at their default value.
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
