/*
 * Keeps a button's click list, runs it and paints the button. The AddClick overloads each append
 * one Entry, and only the overload taking an owner marks it guarded. Click() then walks the list
 * inside a UIEvents scope, while Draw() turns the button's flag and pointer state into one tint.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIEvents.h"

namespace pf {

Button::Button() {
    size = {160.0f, 40.0f};
    raycastTarget = true;
}

void Button::AddClick(Handler fn) { clicks_.push_back({"", {}, std::move(fn), {}, false}); }

void Button::AddClick(std::string name, ClickParams params, Handler fn) {
    clicks_.push_back({std::move(name), std::move(params), std::move(fn), {}, false});
}

void Button::AddClick(const Lifetime& owner, std::string name, ClickParams params, Handler fn) {
    clicks_.push_back({std::move(name), std::move(params), std::move(fn), owner.lifeToken(), true});
}

void Button::Click() {
    UIEvents::Scope scope(this);
    // A copy: handlers add actions (the ad panel does) and may destroy this button.
    std::vector<Entry> list = clicks_;
    Ref<Button> self(this);
    for (const Entry& e : list) {
        if (!self) break;
        // The flag is needed because an empty weak_ptr locks to null just like an expired one, so
        // handlers without an owner would otherwise be skipped.
        if (e.guarded) {
            auto life = e.owner.lock();
            if (!life || !life->alive) continue;
        }
        if (!e.fn) continue;
        ClickArgs args;
        args.sender = gameObject();
        args.handler = e.name;
        args.params = &e.params;
        e.fn(args);
    }
}

void Button::Draw(UIPainter& painter, const WidgetLayout& layout) const {
    glm::vec4 state = !interactable ? disabledColor
                      : layout.pressed ? pressedColor
                      : layout.hovered ? hoverColor
                                       : normalColor;
    glm::vec4 tint = color * state;
    if (texture) painter.Image(*texture, layout.rect, uvRect, tint);
    else painter.FillRect(layout.rect, tint, 4.0f * layout.pixelsPerUnit);
    // Only the alpha of `color` reaches the text: with color.a at 0.5, opaque text is drawn at 0.5
    // whatever the pointer state.
    glm::vec4 ink = textColor * glm::vec4(1.0f, 1.0f, 1.0f, color.a);
    painter.Text(text, layout.rect, fontSize * layout.pixelsPerUnit, ink, TextAlign::Center);
}

} // namespace pf
