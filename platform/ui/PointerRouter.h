#pragma once
// Turns pointer presses, moves and releases into widget events. Each pointer (the
// mouse's left button or one finger) that goes down on a widget that takes the
// pointer holds it until it lifts: moves drag it (sliders), and lifting over the
// same widget clicks it. Pressing on something else, lifting elsewhere, or the
// widget being hidden or destroyed meanwhile gives no click.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/Ref.h"
#include "platform/input/TouchControls.h"

namespace pf {

class Widget;
class WidgetTree;

class PointerRouter {
public:
    // Positions are window pixels from the top left; the tree is the frame's widgets.
    void Down(TouchPointerId id, glm::vec2 point, const WidgetTree& tree);
    void Move(TouchPointerId id, glm::vec2 point, const WidgetTree& tree);
    // True when the release clicked a widget.
    bool Up(TouchPointerId id, glm::vec2 point, const WidgetTree& tree);
    // Forgets every pointer without clicking (scene change).
    void Reset() { pointers_.clear(); }

    // Held by a pointer that is over it now.
    bool IsPressed(const Widget* widget) const;
    bool IsHolding(TouchPointerId id) const { return Find(id) != nullptr; }

private:
    struct Pointer {
        TouchPointerId id;
        Ref<Widget> widget;
        bool over = true;
    };
    Pointer* Find(TouchPointerId id);
    const Pointer* Find(TouchPointerId id) const;
    void Drop(TouchPointerId id);

    std::vector<Pointer> pointers_;
};

} // namespace pf
