#pragma once
// Whether a held-style action (run, crouch) is wanted this frame. Held: while the
// button is down. Toggled: each press flips it, so the player need not keep a key
// down through a long crouch or run.
class HeldOrToggled {
public:
    bool toggle = false;

    // This frame's wish, from the button being down and having gone down this frame.
    bool Next(bool held, bool pressed);
    bool wanted() const { return wanted_; }
    // Forget a toggled state (the option was switched, the player paused).
    void Reset() { wanted_ = false; }

private:
    bool wanted_ = false;
};
