/*
 * On the frame its key goes down, passes the current GuiSystem a navigation with cancel set, and
 * does nothing when there is no GuiSystem.
 */
#include "platform/ui/KeyGoesBack.h"

#include "platform/input/Input.h"
#include "platform/input/UINavigation.h"
#include "platform/ui/GuiSystem.h"

namespace pf {

void KeyGoesBack::Update() {
    if (!Input::GetKeyDown(key)) return;
    GuiSystem* gui = GuiSystem::Current();
    if (!gui) return;
    UINavigation back;
    back.cancel = true;
    gui->Navigate(back);
}

} // namespace pf
