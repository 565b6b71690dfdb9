#pragma once
// In the browser the page holds the pointer only when the browser grants it, and can
// lose it on its own (Escape, another tab, a dialog) without the game asking. This
// keeps the game's wish and the browser's answer apart:
//
// - Asking happens at once, from the frame that wants the lock: a browser grants it
//   only while the click or key that led there still counts as the player's gesture,
//   and waiting for the next one would cost the player a second click. A refusal
//   (too soon after the player left the lock, no gesture, the page in the
//   background) is the page's to log, never an error of the game's: the next click
//   asks again (SDL does that on every press while the game wants the lock).
// - held() says whether the pointer is really held: until then the pointer is free
//   and its motion is the cursor's, which must not turn the view. The frame the hold
//   begins reads as fresh(), so the jump of a pointer that was free just before is
//   not taken for a turn either.
// - The input system treats a loss it did not ask for as the player's Escape, which
//   the browser kept for itself: in play, losing the lock is the pause.
//
// Elsewhere (the desktop) the lock is whatever the game asked for.
namespace pf {

class BrowserPointerLock {
public:
    // Once a frame, before the frame's events, with whether the game wants the
    // cursor held. True once when the browser, having held the pointer for it, has
    // let it go without being asked.
    bool LostSinceHeld(bool wanted);

    // The game now wants the lock (true) or lets it go (false).
    void Ask(bool wanted);

    // Whether the pointer is held for a game that wants it (`wanted`): in the browser
    // once granted and from the frame after the hold began; on the desktop at once.
    bool Holds(bool wanted) const;

    // Whether asking for the lock makes sense here. A page whose main pointer is a
    // finger (a phone, a tablet) never asks: the browser would refuse it at the first
    // tap, and a touch player has no cursor to hold. Elsewhere always true.
    static bool Wanted();

private:
    bool held_ = false;   // the browser has held the pointer since the game asked
    bool fresh_ = false;
};

} // namespace pf
