/*
 * Passes the flag to the live InputSystem; without one, nothing happens.
 */
#include "platform/ui/NoTouchControlsHere.h"

#include "platform/input/InputSystem.h"

namespace pf {

void NoTouchControlsHere::Apply(bool hidden) {
    if (InputSystem* input = InputSystem::Current()) input->SetTouchControlsHidden(hidden);
}

} // namespace pf
