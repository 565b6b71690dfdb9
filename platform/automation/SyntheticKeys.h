#pragma once
// A key press or release put into SDL's event queue as if from the keyboard: what the
// script runner's "key" lines and the soak run's random player both type with.
namespace pf {

void PushKeyEvent(int scancode, bool down);

} // namespace pf
