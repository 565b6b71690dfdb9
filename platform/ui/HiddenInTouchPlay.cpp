/*
 * Sets the enabled state of each widget on its object to the opposite of touchControlsActive,
 * calling setEnabled only where the state differs.
 */
#include "platform/ui/HiddenInTouchPlay.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Widget.h"

namespace pf {

void HiddenInTouchPlay::Apply() {
    const bool show = !Input::touchControlsActive();
    for (Widget* widget : gameObject()->GetComponents<Widget>()) {
        if (widget->enabled() != show) widget->setEnabled(show);
    }
}

} // namespace pf
