#pragma once
// The pause test of the mouse look and the crosshair: the play scene's pause menu
// answers it (paused exactly while the time scale is 0). A scene without the menu
// gets the same answer from the time scale itself.
#include "platform/engine/Time.h"
#include "platform/ui/PauseMenu.h"

inline bool GamePaused() {
    if (const pf::PauseMenu* menu = pf::PauseMenu::Instance()) return menu->IsPaused();
    return pf::Time::timeScale() == 0.0f;
}
