#include "platform/ads/HouseAdAnchor.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace pf {

glm::vec2 HouseAdAnchor::CanvasSizeOf(const Transform& child) {
    const GuiSystem* gui = GuiSystem::Current();
    const glm::vec2 screen = gui ? gui->screenSize() : glm::vec2(1280.0f, 720.0f);
    // Anchored widgets are direct children of their canvas; the canvas knows its units.
    const Transform* parent = child.parent();
    const UIRoot* root = parent ? parent->gameObject()->GetComponent<UIRoot>() : nullptr;
    return root ? root->CanvasSize(screen) : screen;
}

void HouseAdAnchor::Place(glm::vec2 screen) {
    Widget* widget = GetComponent<Widget>();
    if (!widget) return;
    if (fillScreen) {
        widget->size = screen;
        widget->setLocalPosition({0.0f, 0.0f});
        return;
    }
    // Canvas space: origin at the centre, y up.
    const glm::vec2 room = (screen - widget->size) * 0.5f;
    const float x = horizontal == AdAlignH::Left ? -room.x : horizontal == AdAlignH::Right ? room.x : 0.0f;
    const float y = vertical == AdAlignV::Top ? room.y : vertical == AdAlignV::Bottom ? -room.y : 0.0f;
    widget->setLocalPosition({x, y});
}

} // namespace pf
