#pragma once
// One input event, as the frame's input layer and the GUI take it: a key, a pointer
// button, motion or the wheel, a finger, the window resized or closed, a game
// controller's button or stick. The window's event queue delivers them (the input
// system drains it every frame); tests and benchmarks build the same events with
// the makers below. What an event holds is the window layer's own record, read only
// inside the platform (SdlEvent.h), so nothing outside it meets that layer's types.
#include <cstddef>

#include "platform/input/Key.h"
#include "platform/input/PadParts.h"

namespace pf {

enum class FingerPhase { Down, Move, Up };

// Pointer buttons, as the input system numbers them.
inline constexpr int kPointerLeft = 0;
inline constexpr int kPointerRight = 1;
inline constexpr int kPointerMiddle = 2;

class InputEvent {
public:
    enum class Kind { Other, Key, PointerButton, PointerMotion, Wheel, Finger, Window, Pad, Quit };

    InputEvent();  // an event of no kind anything reacts to

    // `repeat`: the keyboard's own repeat of a held key.
    static InputEvent KeyChange(Key key, bool down, bool repeat = false);
    // Pointer buttons as above; positions are window pixels from
    // the top left. `fromTouch`: the copy of a touch the window layer also sends as
    // the mouse, which the input layer leaves to the finger's own events.
    static InputEvent PointerPress(int button, bool down, int x, int y, bool fromTouch = false);
    static InputEvent PointerMove(int x, int y, int dx, int dy, bool fromTouch = false);
    // Notches away from the player; `flipped`: the system's "natural" scrolling.
    static InputEvent WheelTurn(int notches, bool flipped = false);
    // A finger at (x, y) in fractions of the window, by its device and finger ids.
    static InputEvent Touch(FingerPhase phase, long long finger, float x, float y, long long device = 7);
    // The touch the window layer makes of a mouse press, which is the mouse's.
    static InputEvent TouchFromMouse(FingerPhase phase, float x, float y);
    // What the keyboard typed while text is being entered: UTF-8, cut at 31 bytes.
    static InputEvent Typed(const char* utf8);
    static InputEvent WindowResized(int width, int height);
    static InputEvent WindowFocusLost();
    static InputEvent QuitAsked();
    static InputEvent PadPress(PadId pad, PadButton button, bool down);
    // `value` in the controller's own range: sticks -32768..32767, triggers 0..32767.
    static InputEvent PadMove(PadId pad, PadAxis axis, int value);
    static InputEvent PadUnplugged(PadId pad);

    Kind kind() const;
    // The key of a key event, else Key::Unknown.
    Key key() const;
    // True for a key or pad button going down, a pointer button pressed, a finger down.
    bool down() const;

    // The window layer's record (SdlEvent.h).
    static constexpr std::size_t kSize = 56;
    const unsigned char* bytes() const { return bytes_; }
    unsigned char* bytes() { return bytes_; }

private:
    alignas(8) unsigned char bytes_[kSize];
};

} // namespace pf
