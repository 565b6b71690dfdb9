#include "platform/ads/ClickArea.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace pf {

Button& ClickButtonOf(GameObject& object) {
    if (Button* own = object.GetComponent<Button>()) return *own;
    const Widget* widget = object.GetComponent<Widget>();
    const glm::vec2 size = widget ? widget->contentSize() : glm::vec2(100.0f);
    return *object.AddComponent<Button>([&](Button& b) {
        b.size = size;
        b.normalColor = b.hoverColor = b.pressedColor = b.disabledColor = glm::vec4(0.0f);
        // Over the widget it covers, so the press reaches the button.
        b.depth = widget ? widget->depth + 1 : 0;
    });
}

} // namespace pf
