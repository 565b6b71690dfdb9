#pragma once
// One axis of menu navigation from a held direction: a new direction steps at
// once; held, it steps again after `firstDelay` seconds and then every `interval`
// seconds. Time comes from the caller's frame clock, so a fixed step gives the
// same steps on every run. At most one step a call: a frame that took long moves
// the focus once, not by a burst.
#include "platform/input/GamepadLayout.h"

namespace pf {

class GamepadNavRepeat {
public:
    static constexpr float kMinInterval = 0.01f;

    GamepadNavRepeat(float firstDelay = GamepadLayout::kNavFirstRepeat, float interval = GamepadLayout::kNavRepeat)
        : firstDelay_(firstDelay), interval_(interval > kMinInterval ? interval : kMinInterval) {}

    // The held direction now: -1, 0 or +1. Returns the step it makes (the direction
    // when it changed to a new one, else 0).
    int Hold(int direction);
    // Time held goes on by dt; returns the direction when a repeat falls due, else 0.
    int Advance(float dt);
    int direction() const { return direction_; }

private:
    float firstDelay_;
    float interval_;
    int direction_ = 0;
    float held_ = 0.0f;   // seconds since the direction was taken
    float nextAt_ = 0.0f; // when the next repeat falls due
};

} // namespace pf
