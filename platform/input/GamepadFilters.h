#pragma once
// How raw pad readings become what the game reads: a radial dead zone for the
// sticks and a press/release latch for the analogue parts read as buttons.
#include <glm/vec2.hpp>

namespace pf {

// A stick inside `deadZone` of its centre reads 0: a resting stick drifts. Outside
// it the distance is rescaled so the edge of the dead zone reads 0 and full
// deflection 1 (no jump where it starts to count); the direction is kept. Square
// gates can report more than full deflection on a diagonal; that reads as 1.
glm::vec2 RadialDeadZone(glm::vec2 stick, float deadZone);

// On above `press`, off again below `release` (release <= press): a reading that
// hovers around the threshold does not press and release every frame.
struct GamepadLatch {
    bool on = false;

    // True when this reading switched it.
    bool Update(float value, float press, float release);
};

} // namespace pf
