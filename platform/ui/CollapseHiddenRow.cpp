#include "platform/ui/CollapseHiddenRow.h"

#include <algorithm>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/Widget.h"

namespace pf {

bool CollapseHiddenRow::RowHidden() const {
    bool any = false;
    for (const Ref<GameObject>& o : row) {
        if (!o) continue;
        if (o->activeSelf()) return false;
        any = true;
    }
    return any;
}

void CollapseHiddenRow::LateUpdate() {
    const bool hidden = RowHidden();
    if (hidden == collapsed_) return;
    Shift(hidden ? 1.0f : -1.0f);
    collapsed_ = hidden;
}

void CollapseHiddenRow::Shift(float direction) {
    // The gap is the landscape layout's: on an upright screen the panel and its rows
    // go back to that layout for the shift and are placed upright again after it.
    std::vector<PortraitPlace*> placed;
    if (PortraitPlace* own = GetComponent<PortraitPlace>()) placed.push_back(own);
    for (Transform* child : transform().children()) {
        if (PortraitPlace* p = child->gameObject()->GetComponent<PortraitPlace>()) placed.push_back(p);
    }
    for (PortraitPlace* p : placed) p->Unplace();
    ShiftLandscape(direction);
    if (const GuiSystem* gui = GuiSystem::Current()) {
        for (PortraitPlace* p : placed) p->Place(gui->screenSize());
    }
}

void CollapseHiddenRow::ShiftLandscape(float direction) {
    const float half = direction * gap * 0.5f;
    // The panel loses the gap at its top: it is shorter and its centre lower.
    if (Widget* panel = GetComponent<Widget>()) panel->size.y -= direction * gap;
    transform().localPosition.y -= half;
    // Which children lie above the row is settled on collapsing, while they are
    // still where the layout put them, and kept for opening again.
    if (direction > 0.0f) {
        float rowTop = std::numeric_limits<float>::lowest();
        for (const Ref<GameObject>& o : row) {
            if (o) rowTop = std::max(rowTop, o->transform().localPosition.y);
        }
        above_.clear();
        for (Transform* child : transform().children()) {
            if (child->localPosition.y > rowTop) above_.push_back(child->gameObject());
        }
    }
    // Children are placed from the panel's centre: those above the row come down
    // with its top edge, the rest stay where they were on screen.
    for (Transform* child : transform().children()) {
        const bool above = std::any_of(above_.begin(), above_.end(),
                                       [child](const Ref<GameObject>& o) { return o.get() == child->gameObject(); });
        child->localPosition.y += above ? -half : half;
    }
}

} // namespace pf
