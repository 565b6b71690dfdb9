#include "flow/config/ConfigControlRows.h"

#include <algorithm>
#include <string_view>

namespace {

using Part = pf::InputSlot::Part;

// Looked up by name and part together, since the two directions of an axis share a name but need
// different texts.
struct Caption {
    std::string_view name;
    Part part;
    std::string_view text;
};

// Button names read the same for both of their slots (First stands for both).
constexpr Caption kCaptions[] = {
    {"Horizontal", Part::Positive, "Move right"},
    {"Horizontal", Part::Negative, "Move left"},
    {"Vertical", Part::Positive, "Move forward"},
    {"Vertical", Part::Negative, "Move back"},
    {"Pause", Part::First, "Settings (pauses)"},
    {"Inventry", Part::First, "Inventory"},
    {"Attack", Part::First, "Strike / use item"},
    // Both put the weapon away (the claws and the held item alike); the second acts
    // when its key comes up.
    {"ClearWeapon", Part::First, "Put weapon away"},
    {"DropItem", Part::First, "Put away (on release)"},
    // Both hold the cursor for mouse look or free it.
    {"Accept1", Part::First, "Hold / free cursor"},
    {"Accept2", Part::First, "Hold / free (2nd)"},
    {"Place", Part::First, "Place block"},
};

// Served only by the look area of the touch controls: no key to bind.
constexpr std::string_view kTouchOnly[] = {"LookAt"};

// "Place" First and "Place" Second count as the same, "Horizontal" Positive and Negative do not;
// an axis never equals a button of the same name.
bool Same(const pf::InputSlot& a, const pf::InputSlot& b) {
    // A button's two slots are one row: the warning covers both.
    return a.name == b.name && (a.axis() ? a.part == b.part : !b.axis());
}

// Keeps the order of arrival. Without the check, a control clashing through both of its slots
// would be named twice.
void AddUnique(std::vector<std::string>& list, std::string text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}

} // namespace

std::vector<ControlRow> ControlRowsOf(const pf::InputMap& map) {
    std::vector<ControlRow> rows;
    for (const pf::InputAxis& a : map.axes()) {
        for (Part part : {Part::Positive, Part::Negative}) {
            pf::InputSlot slot{a.name, part};
            rows.push_back({SlotCaption(slot), {slot}});
        }
    }
    for (const pf::InputButton& b : map.buttons()) {
        if (std::find(std::begin(kTouchOnly), std::end(kTouchOnly), b.name) != std::end(kTouchOnly)) continue;
        pf::InputSlot first{b.name, Part::First};
        rows.push_back({SlotCaption(first), {first, {b.name, Part::Second}}});
    }
    return rows;
}

std::string SlotCaption(const pf::InputSlot& slot) {
    // The table lists buttons under First only, so a Second slot has to be looked up as First.
    const Part part = slot.axis() ? slot.part : Part::First;
    for (const Caption& c : kCaptions) {
        if (c.name == slot.name && c.part == part) return std::string(c.text);
    }
    // A name without a table entry is shown as it is, an axis with its direction: "Lean" would
    // give "Lean +" and "Lean -".
    if (slot.axis()) return slot.name + (slot.part == Part::Positive ? " +" : " -");
    return slot.name;
}

std::string PlayerKeyName(const pf::InputBinding& binding) {
    static constexpr std::string_view kPointer[] = {"Left mouse button", "Right mouse button", "Middle mouse button"};
    if (binding.kind == pf::InputBinding::Kind::Pointer && binding.code >= 0 && binding.code < int(std::size(kPointer)))
        return std::string(kPointer[binding.code]);
    return binding.Text();
}

std::string BindButtonName(const pf::InputSlot& slot) {
    // Picked by the numeric value of the part, so the order must match the enum's, and a new part
    // needs a suffix here.
    static constexpr std::string_view kSuffix[] = {"_0", "_1", "_pos", "_neg"};
    return "btnBind_" + slot.name + std::string(kSuffix[int(slot.part)]);
}

std::string ConflictWarning(const ControlRow& row, const std::vector<pf::InputConflict>& conflicts) {
    // Grouped by key, in the order the keys first come up.
    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> others;
    for (const pf::InputConflict& c : conflicts) {
        for (const pf::InputSlot& mine : row.slots) {
            const pf::InputSlot* other = Same(mine, c.first) ? &c.second : Same(mine, c.second) ? &c.first : nullptr;
            if (!other) continue;
            const std::string key = PlayerKeyName(c.binding);
            auto at = std::find(keys.begin(), keys.end(), key);
            if (at == keys.end()) {
                keys.push_back(key);
                others.emplace_back();
                at = keys.end() - 1;
            }
            AddUnique(others[size_t(at - keys.begin())], SlotCaption(*other));
        }
    }
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i) text += "; ";
        text += keys[i] + " is also ";
        for (size_t j = 0; j < others[i].size(); ++j) {
            if (j) text += j + 1 == others[i].size() ? " and " : ", ";
            text += others[i][j];
        }
    }
    return text;
}
