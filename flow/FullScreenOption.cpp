/*
 * Polls two keys and switches once even when both go down in the same frame; without a screen
 * nothing happens.
 */
#include "flow/FullScreenOption.h"

#include "platform/input/Input.h"

void FullScreenOption::Update() {
    if (pf::Input::GetKeyDown(key) || pf::Input::GetKeyDown(secondKey)) Switch();
}

void FullScreenOption::Switch() {
    if (!screen) return;
    if (screen->IsFullScreen()) {
        screen->SetWindowed(glm::ivec2(int(defaultResolution.x), int(defaultResolution.y)));
    } else {
        screen->SetFullScreen();
    }
}
