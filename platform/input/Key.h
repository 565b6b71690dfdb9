#pragma once
// A keyboard key by where it sits, not what it types: the USB usage number of the
// key, the numbers the keyboard reports and SDL's scancodes use, so a stored binding
// names the same physical key on every layout. Any number below kKeyCount is a key;
// the game names the ones it asks for.
namespace pf {

enum class Key : int {
    Unknown = 0,
    Digit1 = 30,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Digit0,
    Return = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    F2 = 59,
    F5 = 62,
    F11 = 68,
    PageUp = 75,
    Delete = 76,
    PageDown = 78,
    KeypadEnter = 88,
};

// One past the highest key number.
inline constexpr int kKeyCount = 512;

} // namespace pf
