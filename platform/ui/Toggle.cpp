/*
 * SetIsOn stores the new state, turns off the rest of the group, then runs the handlers with this
 * toggle as sender. Clicks go through it too, and Draw only reads the state.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UIRoot.h"

namespace pf {

Toggle::Toggle() {
    size = {32.0f, 32.0f};
    raycastTarget = true;
}

void Toggle::SetIsOn(bool on) {
    // No handler runs when nothing changes; a click on the chosen option of a group ends here.
    if (on_ == on) return;
    on_ = on;
    // The others notify before this toggle does. Switching them off does not start another round,
    // since only switching on touches the group.
    if (on_) SwitchOffGroup();
    UIEvents::Scope scope(this);
    changed_.Invoke(on_);
}

void Toggle::SwitchOffGroup() {
    if (group == 0 || !gameObject()) return;
    // The group lives in one canvas; hidden toggles count too, so a window shown
    // later does not come back with two options on.
    const GameObject* top = gameObject();
    if (UIRoot* canvas = root()) {
        top = canvas->gameObject();
    } else {
        while (top->transform().parent()) top = top->transform().parent()->gameObject();
    }
    for (Toggle* other : top->GetComponentsInChildren<Toggle>(true)) {
        if (other != this && other->group == group) other->SetIsOn(false);
    }
}

void Toggle::OnPointerClick() {
    if (group != 0) SetIsOn(true);
    else SetIsOn(!on_);
}

void Toggle::Draw(UIPainter& painter, const WidgetLayout& layout) const {
    glm::vec4 box = (layout.hovered || layout.pressed) ? hoverColor : boxColor;
    painter.FillRect(layout.rect, color * box, 3.0f * layout.pixelsPerUnit);
    if (!on_) return;
    // A 50-pixel box with 0.22 gets an 11-pixel margin and a 28-pixel mark.
    glm::vec2 inset = layout.rect.size() * checkInset;
    painter.FillRect({layout.rect.min + inset, layout.rect.max - inset}, color * checkColor, 2.0f * layout.pixelsPerUnit);
}

} // namespace pf
