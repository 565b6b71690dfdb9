/*
 * Swaps a widget between its landscape layout and one for an upright or sideways phone screen.
 * Place asks the nearest UIRoot how the screen stands, saves the landscape layout on the first
 * turn, and works from that copy until Unplace restores it. `upright_` says that the copy is held,
 * so it is set for a sideways placement too.
 */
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
    // No screen has a negative size, so the next Update places the widget again even at an
    // unchanged size.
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
    const bool turned = sideways && !root->Upright(screen) && root->Sideways(screen);
    if (!root->Upright(screen) && !turned) {
        // A widget that never stood upright is left alone: the landscape layout is
        // the game's, changes and all.
        Unplace();
        // Set after Unplace, which resets it to -1; the other order would place again on every
        // Update.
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
    // From the landscape layout each time: the last other place is no base.
    widget->setLocalPosition(landscapePosition_);
    widget->size = landscapeSize_;
    widget->setLocalScale(landscapeScale_);
    widget->minPixels = landscapeMinPixels_;
    if (turned) {
        PlaceSpread(*sideways, landscapePosition_, landscapeSize_, root->CanvasSize(screen), root->ScaleFactor(screen));
        return;
    }
    PlaceUpright(root->CanvasSize(screen));
}

void PortraitPlace::PlaceSpread(const PortraitSpread& s, glm::vec2 at, glm::vec2 wanted, glm::vec2 canvas,
                                float scale) {
    Widget* widget = GetComponent<Widget>();
    glm::vec2 by = s.by;
    // Rows 50 units apart that need 44 pixels at 0.5 pixels per unit call for 44 / (50 * 0.5) =
    // 1.76. PlaceUpright passes a scale of 0, which skips this.
    if (s.rowPitch > 0.0f && scale > 0.0f) by.y = std::max(by.y, s.rowPixels / (s.rowPitch * scale));
    // Comes after the row minimum, so fitting the canvas wins: 500 units of canvas and a fitHeight
    // of 400 cap the factor at 480 / 400 = 1.2.
    if (s.fitHeight > 0.0f) by.y = std::min(by.y, canvas.y * kSpreadFill / s.fitHeight);
    const glm::vec2 centre{0.0f, s.centreY};
    // Scales about `centre`, which stays put: with centreY 50 and a factor of 1.2, y = 150 goes to
    // 50 + 100 * 1.2 = 170.
    widget->setLocalPosition(centre + (at + s.nudge - centre) * by);
    if (s.size == PortraitSpread::Size::Stretch) wanted *= by;
    // Squeezed on a short screen, the controls shrink with their rows so that they
    // never overlap.
    const float squeeze = s.by.y > 0.0f ? std::min(1.0f, by.y / s.by.y) : 1.0f;
    if (s.size == PortraitSpread::Size::Width) wanted *= glm::vec2(by.x, squeeze);
    wanted = glm::max(wanted, glm::vec2(s.minSide * squeeze));
    widget->size = wanted;
    glm::vec2 floor = landscapeMinPixels_;
    if (s.closes) floor = glm::max(floor, glm::vec2(kClosePixels));
    if (s.minPixels > 0.0f) floor = glm::max(floor, glm::vec2(s.minPixels));
    widget->minPixels = floor;
}

void PortraitPlace::PlaceUpright(glm::vec2 canvas) {
    Widget* widget = GetComponent<Widget>();
    widget->setLocalScale(scale ? glm::vec2(*scale) : landscapeScale_);
    if (spread) {
        PlaceSpread(*spread, position.value_or(landscapePosition_), size.value_or(landscapeSize_), canvas, 0.0f);
        return;
    }
    widget->setLocalPosition(position.value_or(landscapePosition_));
    glm::vec2 wanted = size.value_or(landscapeSize_);
    if (cover && wanted.x > 0.0f && wanted.y > 0.0f) {
        // The larger ratio covers both axes: 1000 by 500 on a canvas of 500 by 1000 takes max(0.5,
        // 2) and becomes 2000 by 1000.
        wanted *= std::max(canvas.x / wanted.x, canvas.y / wanted.y);
    }
    widget->size = wanted;
}

} // namespace pf
