/*
 * Keeps one record for each pointer that went down on an interactive widget and turns its later
 * moves and release into calls on that widget. Down adds the record, Move updates whether the
 * pointer is still over the widget, and Up removes it before any click. The widget is held through
 * a Ref and tested for null, since it may be destroyed between events.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTree.h"

namespace pf {

PointerRouter::Pointer* PointerRouter::Find(TouchPointerId id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const PointerRouter::Pointer* PointerRouter::Find(TouchPointerId id) const {
    return const_cast<PointerRouter*>(this)->Find(id);
}

void PointerRouter::Drop(TouchPointerId id) {
    std::erase_if(pointers_, [&](const Pointer& p) { return p.id == id; });
}

void PointerRouter::Down(TouchPointerId id, glm::vec2 point, const WidgetTree& tree) {
    Drop(id);  // a lost release must not leave a press behind
    const WidgetEntry* hit = tree.HitTest(point);
    // Only the front-most target counts: a backdrop swallows the press.
    if (!hit || !hit->widget->interactive()) return;
    pointers_.push_back({id, Ref<Widget>(hit->widget), true});
    hit->widget->OnPointerDown(point, hit->rect);
}

void PointerRouter::Move(TouchPointerId id, glm::vec2 point, const WidgetTree& tree) {
    Pointer* p = Find(id);
    if (!p) return;
    Widget* w = p->widget.get();
    const WidgetEntry* shown = w ? tree.Find(w) : nullptr;
    if (!shown) {
        // The record stays while the widget is gone from the tree, so the pointer still counts as
        // holding but the widget no longer as pressed. Dragging resumes if the widget is shown
        // again.
        p->over = false;
        return;
    }
    const WidgetEntry* hit = tree.HitTest(point);
    p->over = hit && hit->widget == w;
    // The drag is sent even when the pointer is off the widget, which lets a slider follow it past
    // its ends.
    w->OnPointerDrag(point, shown->rect);
}

bool PointerRouter::Up(TouchPointerId id, glm::vec2 point, const WidgetTree& tree) {
    const Pointer* p = Find(id);
    if (!p) return false;
    // Copy the Ref before Drop, which erases the record p points to. The pointer is already
    // released when the click handler runs.
    Ref<Widget> pressed = p->widget;
    Drop(id);
    Widget* w = pressed.get();
    if (!w || !w->interactive()) return false;
    const WidgetEntry* hit = tree.HitTest(point);
    if (!hit || hit->widget != w) return false;
    w->OnPointerClick();
    return true;
}

bool PointerRouter::IsPressed(const Widget* widget) const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const Pointer& p) { return p.over && p.widget.get() == widget; });
}

} // namespace pf
