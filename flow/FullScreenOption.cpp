/*
 * Polls one key each frame and toggles the screen between full screen and a window.
 */
#include "flow/FullScreenOption.h"

#include "platform/input/Input.h"

void FullScreenOption::Update() {
    if (!screen || !pf::Input::GetKeyDown(key)) return;
    if (screen->IsFullScreen()) {
        screen->SetWindowed(glm::ivec2(int(defaultResolution.x), int(defaultResolution.y)));
    } else {
        screen->SetFullScreen();
    }
}
