#pragma once
// In the browser the page can lose the pointer lock on its own (Escape, another
// tab, a dialog) without the game asking. The input system treats such a loss as
// the player freeing the cursor, as the Return key does. Elsewhere nothing is lost.
namespace pf {

class BrowserPointerLock {
public:
    // Once a frame, with whether the game wants the cursor held. True once when the
    // browser, having held the pointer for it, has let it go.
    bool LostSinceHeld(bool wanted);

    // Whether asking for the lock makes sense here. A page whose main pointer is a
    // finger (a phone, a tablet) never asks: the browser would refuse it at the first
    // tap, and a touch player has no cursor to hold. Elsewhere always true.
    static bool Wanted();

private:
    bool held_ = false;  // the browser has held the pointer since the game asked
};

} // namespace pf
