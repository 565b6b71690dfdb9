#pragma once
// The framework's global pause: one flag for the whole run that freezes game time.
// Pausing remembers the time scale in force and sets it to 0; resuming puts the
// remembered scale back and forgets it (the next pause starts from 1 again unless the
// game changed the scale in between). Setting the flag to the value it has is a
// no-op, so two windows that both "pause" never lose the original scale.
namespace pf {

class FPPause {
public:
    static bool Get();
    static void Set(bool pause);
    // The scale a resume will restore.
    static float storedTimeScale();
};

} // namespace pf
