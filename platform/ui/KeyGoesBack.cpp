/*
 * Gathers the frame's back and confirm key presses into one UINavigation and hands it to the live
 * GuiSystem, unless `when` says no.
 */
#include "platform/ui/KeyGoesBack.h"

#include "platform/input/Input.h"
#include "platform/input/UINavigation.h"
#include "platform/ui/GuiSystem.h"

namespace pf {

void KeyGoesBack::LateUpdate() {
    UINavigation nav;
    nav.cancel = Input::GetKeyDown(key);
    for (Key k : confirmKeys) nav.confirm = nav.confirm || Input::GetKeyDown(k);
    if (!nav.any() || (when && !when())) return;
    GuiSystem* gui = GuiSystem::Current();
    if (gui) gui->Navigate(nav);
}

} // namespace pf
