#include "flow/PlayHud.h"

#include <algorithm>
#include <cmath>

#include "items/G_PlyaerData.h"
#include "items/ItemIcon.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/fps/FPPlayerDamageHandler.h"
#include "platform/fps/FPWeaponInventory.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"
#include "world/ItemEmpty.h"

namespace {

// The player's parts, found once and again only after they are gone: a search runs
// over every object of the scene, chunks and all.
template <class T>
T* Cached(pf::Ref<T>& ref) {
    if (!ref) ref = pf::Engine::Get().FindObjectOfType<T>();
    return ref.get();
}

} // namespace

float PlayHud::Scale(glm::vec2 screen, const pf::TouchControls* touch, float* barCentre, float* lift) {
    float scale = std::max(std::min(screen.x / 1280.0f, screen.y / 720.0f), kMinScale);
    *barCentre = screen.x * 0.5f;
    if (lift) *lift = 0.0f;
    if (!touch) return scale;
    // The controls of the bottom half: the bar goes between those on the left and
    // those on the right.
    float left = 0.0f;
    float right = screen.x;
    const auto take = [&](glm::vec2 centre, float radius) {
        if (centre.y < screen.y * 0.5f) return;
        if (centre.x < screen.x * 0.5f) left = std::max(left, centre.x + radius);
        else right = std::min(right, centre.x - radius);
    };
    take(touch->stickCenter(), touch->stickRadius());
    for (const pf::TouchButton& b : touch->buttons()) take(b.anchor, touch->RadiusOf(b));
    const float room = right - left - 2.0f * kTouchMargin;
    const float across = (screen.x - 2.0f * kTouchMargin) / kBarWidth;  // the whole width
    if (lift && room < across * kBarWidth) {
        // Too narrow between them (a phone held upright): the bar goes over the
        // controls, across the screen.
        *lift = screen.y - ControlsTop(screen, *touch) + kTouchMargin;
        return std::min(scale, across);
    }
    *barCentre = (left + right) * 0.5f;
    return room > 0.0f ? std::min(scale, room / kBarWidth) : scale;
}

float PlayHud::ControlsTop(glm::vec2 screen, const pf::TouchControls& touch) {
    float top = screen.y;
    const auto take = [&](glm::vec2 centre, float radius) {
        if (centre.y >= screen.y * 0.5f) top = std::min(top, centre.y - radius);
    };
    take(touch.stickCenter(), touch.stickRadius());
    for (const pf::TouchButton& b : touch.buttons()) take(b.anchor, touch.RadiusOf(b));
    return top;
}

void PlayHud::Layout() {
    const pf::GuiSystem* gui = pf::GuiSystem::Current();
    pf::UIRoot* root = GetComponent<pf::UIRoot>();
    if (!gui || !root) return;
    const glm::vec2 screen = gui->screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    float barCentre = 0.0f;
    float lift = 0.0f;
    const float scale =
        Scale(screen, pf::Input::touchControlsActive() ? pf::Input::touchControls() : nullptr, &barCentre, &lift);
    // A reference of the screen's own shape, so the canvas's scale is just `scale`.
    root->referenceResolution = screen / scale;
    const glm::vec2 half = root->referenceResolution * 0.5f;
    if (_topLeft) _topLeft->transform().localPosition = {-half.x, half.y, 0.0f};
    if (_bottom) _bottom->transform().localPosition = {(barCentre - screen.x * 0.5f) / scale, (lift / scale) - half.y, 0.0f};
}

void PlayHud::LateUpdate() {
    Layout();
    ShowRow();
    ShowHeld();
    ShowHealth();
}

void PlayHud::ShowRow() {
    const G_PlyaerData* player = Cached(player_);
    for (size_t i = 0; i < _cells.size(); ++i) {
        const Cell& cell = _cells[i];
        const ItemBase* item = player && i < player->_inventry.size() ? player->_inventry[i].get() : nullptr;
        const bool free = !item || ItemEmpty::IsEmpty(item);
        if (cell.icon) {
            cell.icon->setEnabled(!free);
            if (!free) cell.icon->uvRect = ItemIconUV(item->_uv2d);
        }
        // As the inventory window counts: a single item shows no number.
        if (cell.count) cell.count->text = free || item->_Count <= 1 ? "" : std::to_string(item->_Count);
    }
}

void PlayHud::ShowHeld() {
    const pf::FPWeaponInventory* weapons = Cached(weapons_);
    // A switch frames the hand it goes to at once: that is what the key asked for.
    held_ = weapons ? weapons->TargetWeaponID() : 0;
    if (!_heldFrame) return;
    const bool shown = held_ >= 1 && held_ <= kHands && _hands[size_t(held_ - 1)];
    _heldFrame->setEnabled(shown);
    if (shown) _heldFrame->setLocalPosition(_hands[size_t(held_ - 1)]->localPosition());
}

void PlayHud::ShowHealth() {
    const pf::FPPlayerDamageHandler* health = Cached(health_);
    const float max = health ? std::max(health->maxHealth, 1e-3f) : 1.0f;
    const float now = health ? std::clamp(health->currentHealth, 0.0f, max) : 0.0f;
    if (_healthFill) {
        const float width = _healthWidth * now / max;
        _healthFill->size.x = width;
        _healthFill->setLocalPosition({_healthLeft + width * 0.5f, _healthFill->localPosition().y});
        _healthFill->setEnabled(width > 0.0f);
    }
    // Whole points, rounded up: a player at 0.4 is still alive.
    if (_healthLabel) _healthLabel->text = std::to_string(int(std::ceil(now))) + " / " + std::to_string(int(std::ceil(max)));
}
