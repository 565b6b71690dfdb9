/*
 * Callers must check for null: without an input system or possible touch play, there are no
 * controls.
 */
#include "core/SceneTouchController.h"

#include "platform/input/InputSystem.h"

pf::TouchControls* SceneTouchController() {
    pf::InputSystem* input = pf::InputSystem::Current();
    if (!input || !input->touchPlayPossible()) return nullptr;
    return &input->touchControls();
}
