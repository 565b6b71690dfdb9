#include "platform/input/BrowserPointerLock.h"

namespace pf {

// A desktop window's lock is SDL's relative mode, held the moment it is asked for.
bool BrowserPointerLock::LostSinceHeld(bool) { return false; }
bool BrowserPointerLock::Holds(bool wanted) const { return wanted; }
void BrowserPointerLock::Ask(bool) {}
bool BrowserPointerLock::Wanted() { return true; }

} // namespace pf
