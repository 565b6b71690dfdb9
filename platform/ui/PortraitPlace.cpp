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

void PortraitPlace::Unplace() {
    placedFor_ = glm::vec2(-1.0f);
    Widget* widget = GetComponent<Widget>();
    if (!upright_ || !widget) return;
    widget->setLocalPosition(landscapePosition_);
    widget->size = landscapeSize_;
    widget->setLocalScale(landscapeScale_);
    widget->minPixels = landscapeMinPixels_;
    upright_ = false;
}

void PortraitPlace::Place(glm::vec2 screen) {
    Widget* widget = GetComponent<Widget>();
    const UIRoot* root = gameObject()->GetComponentInParent<UIRoot>();
    if (!widget || !root) return;
    if (!root->Upright(screen)) {
        // A widget that never stood upright is left alone: the landscape layout is
        // the game's, changes and all.
        Unplace();
        placedFor_ = screen;
        return;
    }
    if (!upright_) {
        landscapePosition_ = widget->localPosition();
        landscapeSize_ = widget->size;
        landscapeScale_ = widget->localScale();
        landscapeMinPixels_ = widget->minPixels;
        upright_ = true;
    }
    placedFor_ = screen;
    PlaceUpright(root->CanvasSize(screen));
}

void PortraitPlace::PlaceUpright(glm::vec2 canvas) {
    Widget* widget = GetComponent<Widget>();
    widget->setLocalScale(scale ? glm::vec2(*scale) : landscapeScale_);
    if (spread) {
        glm::vec2 by = spread->by;
        if (spread->fitHeight > 0.0f) by.y = std::min(by.y, canvas.y * kSpreadFill / spread->fitHeight);
        widget->setLocalPosition((position.value_or(landscapePosition_) + spread->nudge) * by);
        glm::vec2 wanted = size.value_or(landscapeSize_);
        if (spread->size == PortraitSpread::Size::Stretch) wanted *= by;
        // Squeezed on a short screen, the controls shrink with their rows so that
        // they never overlap.
        const float squeeze = spread->by.y > 0.0f ? std::min(1.0f, by.y / spread->by.y) : 1.0f;
        if (spread->size == PortraitSpread::Size::Width) wanted *= glm::vec2(by.x, squeeze);
        wanted = glm::max(wanted, glm::vec2(spread->minSide * squeeze));
        widget->size = wanted;
        if (spread->closes) widget->minPixels = glm::max(landscapeMinPixels_, glm::vec2(kClosePixels));
        return;
    }
    widget->setLocalPosition(position.value_or(landscapePosition_));
    glm::vec2 wanted = size.value_or(landscapeSize_);
    if (cover && wanted.x > 0.0f && wanted.y > 0.0f) {
        wanted *= std::max(canvas.x / wanted.x, canvas.y / wanted.y);
    }
    widget->size = wanted;
}

} // namespace pf
