/*
 * Builds input events from plain values and answers simple questions about them, with an SDL_Event
 * as the form underneath. Each factory starts from a zeroed event of the right type, fills in the
 * fields that matter for it and packs the result with FromSdl; the queries unpack it with ToSdl
 * and go by its type. Made-up events therefore have the same layout as those SDL delivers, and one
 * handler can read both.
 */
#include "platform/input/InputEvent.h"

#include <SDL.h>

#include "platform/input/SdlEvent.h"

namespace pf {

namespace {
// Ours are 0 left, 1 right, 2 middle; SDL numbers them 1 left, 2 middle, 3 right.
Uint8 SdlButton(int button) {
    switch (button) {
    case 0: return SDL_BUTTON_LEFT;
    case 1: return SDL_BUTTON_RIGHT;
    case 2: return SDL_BUTTON_MIDDLE;
    // Further buttons follow on from SDL's first three: 3 becomes 4, which is SDL_BUTTON_X1.
    default: return Uint8(button + 1);
    }
}

Uint32 FingerType(FingerPhase phase) {
    switch (phase) {
    case FingerPhase::Down: return SDL_FINGERDOWN;
    case FingerPhase::Move: return SDL_FINGERMOTION;
    case FingerPhase::Up: return SDL_FINGERUP;
    }
    // Reached only by a value outside the enum; motion neither starts nor ends a touch.
    return SDL_FINGERMOTION;
}

// Zero-filling matters because the factories set only some fields: the rest, such as the timestamp
// and window id, then read as 0 and not as leftover memory.
SDL_Event Zeroed(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
} // namespace

InputEvent::InputEvent() : bytes_{} {}

InputEvent InputEvent::KeyChange(Key key, bool down, bool repeat) {
    SDL_Event e = Zeroed(down ? SDL_KEYDOWN : SDL_KEYUP);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    // Only the scancode is filled in; the keysym's layout-dependent key code stays 0.
    e.key.keysym.scancode = SDL_Scancode(int(key));
    return FromSdl(e);
}

InputEvent InputEvent::PointerPress(int button, bool down, int x, int y, bool fromTouch) {
    SDL_Event e = Zeroed(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    // SDL_TOUCH_MOUSEID is how SDL marks mouse events it makes out of touches, so a reader can
    // tell them from a real mouse.
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SdlButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return FromSdl(e);
}

InputEvent InputEvent::PointerMove(int x, int y, int dx, int dy, bool fromTouch) {
    SDL_Event e = Zeroed(SDL_MOUSEMOTION);
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return FromSdl(e);
}

InputEvent InputEvent::WheelTurn(int notches, bool flipped) {
    SDL_Event e = Zeroed(SDL_MOUSEWHEEL);
    e.wheel.y = notches;
    // Flipping changes only the direction field; the sign of y stays as given, so allowing for it
    // is up to the reader.
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return FromSdl(e);
}

InputEvent InputEvent::Touch(FingerPhase phase, long long finger, float x, float y, long long device) {
    SDL_Event e = Zeroed(FingerType(phase));
    e.tfinger.touchId = SDL_TouchID(device);
    e.tfinger.fingerId = SDL_FingerID(finger);
    // SDL gives finger positions as fractions of the window, 0 to 1 with y downwards, not as
    // pixels.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return FromSdl(e);
}

InputEvent InputEvent::TouchFromMouse(FingerPhase phase, float x, float y) {
    // SDL_MOUSE_TOUCHID is the device SDL names for touches it makes out of the mouse, the reverse
    // of SDL_TOUCH_MOUSEID above.
    return Touch(phase, 0, x, y, (long long)SDL_MOUSE_TOUCHID);
}

InputEvent InputEvent::WindowResized(int width, int height) {
    SDL_Event e = Zeroed(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = width;
    e.window.data2 = height;
    return FromSdl(e);
}

InputEvent InputEvent::WindowFocusLost() {
    SDL_Event e = Zeroed(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return FromSdl(e);
}

InputEvent InputEvent::Typed(const char* utf8) {
    SDL_Event e = Zeroed(SDL_TEXTINPUT);
    // The event holds the text in a fixed array, so longer text is cut to fit and still ends in a
    // null.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return FromSdl(e);
}

InputEvent InputEvent::QuitAsked() { return FromSdl(Zeroed(SDL_QUIT)); }

InputEvent InputEvent::PadPress(PadId pad, PadButton button, bool down) {
    SDL_Event e = Zeroed(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP);
    e.cbutton.which = SDL_JoystickID(pad);
    e.cbutton.button = Uint8(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return FromSdl(e);
}

InputEvent InputEvent::PadMove(PadId pad, PadAxis axis, int value) {
    SDL_Event e = Zeroed(SDL_CONTROLLERAXISMOTION);
    e.caxis.which = SDL_JoystickID(pad);
    e.caxis.axis = Uint8(axis);
    // Takes SDL's raw range, -32768 to 32767, rather than a fraction: 32767 is full deflection and
    // 16384 about half. A value outside that range does not survive the cast.
    e.caxis.value = Sint16(value);
    return FromSdl(e);
}

InputEvent InputEvent::PadUnplugged(PadId pad) {
    SDL_Event e = Zeroed(SDL_CONTROLLERDEVICEREMOVED);
    // For a removal SDL carries the instance id here, not the device index it sends when a pad is
    // added.
    e.cdevice.which = pad;
    return FromSdl(e);
}

InputEvent::Kind InputEvent::kind() const {
    switch (ToSdl(*this).type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return Kind::Key;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return Kind::PointerButton;
    case SDL_MOUSEMOTION: return Kind::PointerMotion;
    case SDL_MOUSEWHEEL: return Kind::Wheel;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return Kind::Finger;
    case SDL_WINDOWEVENT: return Kind::Window;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return Kind::Pad;
    case SDL_QUIT: return Kind::Quit;
    default: return Kind::Other;
    }
}

// Checks the type first because SDL_Event is a union: in another kind of event the same bytes hold
// something else.
Key InputEvent::key() const {
    const SDL_Event e = ToSdl(*this);
    return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP ? Key(int(e.key.keysym.scancode)) : Key::Unknown;
}

// True for the start of a press alone, so a finger that is moving gives false, as does any
// release. A repeated key press also counts as down.
bool InputEvent::down() const {
    const Uint32 type = ToSdl(*this).type;
    return type == SDL_KEYDOWN || type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN ||
           type == SDL_CONTROLLERBUTTONDOWN;
}

} // namespace pf
