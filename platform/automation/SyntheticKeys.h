#pragma once
// A key press or release put into SDL's event queue as if from the keyboard: what the
// script runner's "key" lines and the soak run's random player both type with.
#include <string_view>

namespace pf {

void PushKeyEvent(int scancode, bool down);
// Text as a keyboard's typing delivers it (text input events, whole characters in
// each), for the script runner's "type" lines.
void PushTextEvent(std::string_view utf8);

} // namespace pf
