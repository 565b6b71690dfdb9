#include "platform/ui/PortraitPlace.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace pf {

namespace {
glm::vec2 Screen() {
    const GuiSystem* gui = GuiSystem::Current();
    return gui ? gui->screenSize() : glm::vec2(1280.0f, 720.0f);
}
} // namespace

void PortraitPlace::Awake() { Place(Screen()); }

void PortraitPlace::Update() {
    // Only when the screen changes: in between the game may move the widget itself
    // (a marker that follows the choice).
    if (Screen() != placedFor_) Place(Screen());
}

void PortraitPlace::Place(glm::vec2 screen) {
    Widget* widget = GetComponent<Widget>();
    const UIRoot* root = gameObject()->GetComponentInParent<UIRoot>();
    if (!widget || !root) return;
    placedFor_ = screen;
    if (!saved_) {
        landscapePosition_ = widget->localPosition();
        landscapeSize_ = widget->size;
        landscapeScale_ = widget->localScale();
        saved_ = true;
    }
    if (!root->Upright(screen)) {
        widget->setLocalPosition(landscapePosition_);
        widget->size = landscapeSize_;
        widget->setLocalScale(landscapeScale_);
        return;
    }
    widget->setLocalPosition(position.value_or(landscapePosition_));
    widget->setLocalScale(scale ? glm::vec2(*scale) : landscapeScale_);
    glm::vec2 wanted = size.value_or(landscapeSize_);
    if (cover && wanted.x > 0.0f && wanted.y > 0.0f) {
        const glm::vec2 canvas = root->CanvasSize(screen);
        wanted *= std::max(canvas.x / wanted.x, canvas.y / wanted.y);
    }
    widget->size = wanted;
}

} // namespace pf
