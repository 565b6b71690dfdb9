#pragma once
// The framework's global pause: one flag for the whole run that freezes game time.
// Pausing remembers the time scale in force and sets it to 0; resuming puts the
// remembered scale back. Setting the flag to the value it has is a no-op, so two
// windows that both "pause" never lose the original scale.
namespace pf {

class FPPause {
public:
    static bool Get();
    static void Set(bool pause);
};

} // namespace pf
