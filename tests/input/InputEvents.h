#pragma once
// Input events as the window delivers them, for feeding InputSystem and the GUI
// without a window: positions in window pixels, fingers too.
#include "platform/input/InputEvent.h"

namespace pf::test {

inline InputEvent KeyEvent(Key key, bool down, bool repeat = false) { return InputEvent::KeyChange(key, down, repeat); }

// `fromTouch`: the window's mouse copy of a touch.
inline InputEvent MouseButton(int button, bool down, int x, int y, bool fromTouch = false) {
    return InputEvent::PointerPress(button, down, x, y, fromTouch);
}

inline InputEvent Motion(int x, int y, int xrel, int yrel, bool fromTouch = false) {
    return InputEvent::PointerMove(x, y, xrel, yrel, fromTouch);
}

inline InputEvent TextEvent(const char* utf8) { return InputEvent::Typed(utf8);}

inline InputEvent Wheel(int y, bool flipped = false) { return InputEvent::WheelTurn(y, flipped); }

// Finger at window pixels (x, y) of a w × h window; the window sends them as fractions.
inline InputEvent Finger(FingerPhase phase, long long finger, float x, float y, int w, int h, long long device = 7) {
    return InputEvent::Touch(phase, finger, x / float(w), y / float(h), device);
}

// The touch the window makes of a mouse press.
inline InputEvent MouseCopyFinger(FingerPhase phase, float x, float y, int w, int h) {
    return InputEvent::TouchFromMouse(phase, x / float(w), y / float(h));
}

inline InputEvent Resized(int w, int h) { return InputEvent::WindowResized(w, h); }

} // namespace pf::test
