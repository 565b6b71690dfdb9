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

private:
    bool held_ = false;  // the browser has held the pointer since the game asked
};

} // namespace pf
