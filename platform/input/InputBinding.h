#pragma once
// What one input-map entry is bound to: a keyboard key, a pointer button, or
// nothing (a name served only by an on-screen button). Bindings are stored as
// text: SDL's key names ("Space", "Left Shift", "Keypad Enter"), "Mouse 0" to
// "Mouse 2", or an empty string.
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Key.h"

namespace pf {

struct InputBinding {
    enum class Kind { None, Key, Pointer };

    Kind kind = Kind::None;
    int code = 0;  // a key's number (pf::Key); 0 left, 1 right, 2 middle for a pointer

    static InputBinding Key(pf::Key key) { return {Kind::Key, int(key)}; }
    static InputBinding Pointer(int button) { return {Kind::Pointer, button}; }

    bool bound() const { return kind != Kind::None; }
    bool operator==(const InputBinding&) const = default;

    std::string Text() const;
    // "" gives an unbound binding; text that names no key or pointer button gives nothing.
    static std::optional<InputBinding> Parse(std::string_view text);
};

} // namespace pf
