#pragma once
// The named buttons and axes the game reads. A button has up to two bindings
// (keys or pointer buttons); an axis has a positive and a negative key. The pointer
// and wheel axes ("Mouse X", "Mouse Y", "Mouse ScrollWheel") are the input
// system's own and never stored here.
//
// Stored form, one entry per binding, under a prefix of its own so that the input
// layer's other settings ("input.toggleRun") are neither read as buttons nor wiped
// by a save:
//   "input.bind.<button>"          first binding ("" for an on-screen-only name)
//   "input.bind.<button>.alt"      second binding, when there is one
//   "input.bind.<axis>.positive"   and "input.bind.<axis>.negative"
// A name the stored form mentions gets exactly its stored bindings; every other
// name keeps its default, so a name the game gains later also reaches players
// whose map was saved before.
//
// The same key or pointer button may be bound under two names: players sometimes
// want that, so it is allowed and only listed by Conflicts() for a warning.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/InputBinding.h"
#include "platform/input/EntryStore.h"

namespace pf {

inline constexpr std::string_view kAxisMouseX = "Mouse X";
inline constexpr std::string_view kAxisMouseY = "Mouse Y";
inline constexpr std::string_view kAxisMouseScrollWheel = "Mouse ScrollWheel";

struct InputButton {
    static constexpr size_t kMaxBindings = 2;
    std::string name;
    std::array<InputBinding, kMaxBindings> bindings{};
};

struct InputAxis {
    std::string name;
    InputBinding positive{};
    InputBinding negative{};
};

// One place a binding sits: a button's first or second binding, or an axis's
// positive or negative key.
struct InputSlot {
    enum class Part { First, Second, Positive, Negative };
    std::string name;
    Part part = Part::First;

    bool axis() const { return part == Part::Positive || part == Part::Negative; }
    bool operator==(const InputSlot&) const = default;
};

// One key or pointer button bound in two slots of different names; `first` comes
// earlier in the map (buttons in order, then axes).
struct InputConflict {
    InputBinding binding;
    InputSlot first;
    InputSlot second;
    bool operator==(const InputConflict&) const = default;
};

class InputMap {
public:
    static constexpr std::string_view kStorePrefix = "input.bind.";

    static InputMap Defaults();
    // Reads the stored form; entries it cannot read are logged and skipped.
    static InputMap FromStore(const EntryStore& store);
    // False when the store could not save (it logs why).
    bool SaveTo(EntryStore& store) const;
    void ResetToDefaults() { *this = Defaults(); }

    // Adds the name, or rebinds it when it exists.
    void SetButton(std::string name, InputBinding first, InputBinding second = {});
    void SetAxis(std::string name, InputBinding positive, InputBinding negative);

    // The binding in that slot; nothing for a name the map lacks.
    std::optional<InputBinding> Binding(const InputSlot& slot) const;
    // Puts `binding` into one slot, leaving the rest of the name alone. Refused
    // (false, nothing changed) for a name the map lacks, for a button slot of an
    // axis or the other way round, and for a pointer button on an axis.
    bool Rebind(const InputSlot& slot, InputBinding binding);
    // Every pair of slots of different names holding the same bound key or pointer
    // button, in map order. Unbound slots never conflict.
    std::vector<InputConflict> Conflicts() const;
    // The same names with nothing bound.
    InputMap Unbound() const;

    const InputButton* FindButton(std::string_view name) const;
    const InputAxis* FindAxis(std::string_view name) const;
    const std::vector<InputButton>& buttons() const { return buttons_; }
    const std::vector<InputAxis>& axes() const { return axes_; }

private:
    InputButton& ButtonNamed(std::string_view name);
    InputAxis& AxisNamed(std::string_view name);
    void DefaultButtons();
    void DefaultAxes();
    void ReadEntry(const std::string& key, const std::string& value);
    // Every slot in map order with what it holds, bound or not.
    std::vector<std::pair<InputSlot, InputBinding>> Slots() const;

    std::vector<InputButton> buttons_;
    std::vector<InputAxis> axes_;
};

} // namespace pf
