#include "core/SceneTouchController.h"

#include "platform/input/InputSystem.h"

pf::TouchControls* SceneTouchController() {
    pf::InputSystem* input = pf::InputSystem::Current();
    if (!input || !input->touchControlsActive()) return nullptr;
    return &input->touchControls();
}
