/*
 * Unlocks and shows the cursor once, when the component starts.
 */
#include "flow/MenuCursor.h"

#include "platform/input/Input.h"

void MenuCursor::Start() {
    pf::Input::setCursorLocked(false);
    pf::Input::setCursorVisible(true);
}
