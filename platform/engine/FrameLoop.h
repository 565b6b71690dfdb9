#pragma once
// Runs the game's frames. On the desktop a plain loop; in the browser the page owns
// the loop and calls back once per animation frame, so the call never returns there
// (the caller's locals stay alive because its stack is never unwound) and the page
// is told the exit code instead.
#include <functional>

namespace pf {

// Calls `frame` until it returns false, then `finish`, whose result is the exit code.
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish);
// Whether ending the loop leaves the player at their desktop: false in the browser,
// where the page stays (and shows nothing of the game) after the program ends.
bool QuitLeavesToDesktop();

} // namespace pf
