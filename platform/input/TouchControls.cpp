#include "platform/input/TouchControls.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace pf {

namespace {

// Where each button sits, in units of the screen's shorter side so the layout
// keeps its shape on phones and tablets alike: offsets from the right edge and
// from the bottom (or the top) edge to the centre, and the radius at size factor 1.
// The thumb cluster is at the bottom right, within half the shorter side of the
// right edge so it stays over the look area on a phone held upright; the menu
// buttons keep to the top right corner, out of the thumb's way.
struct Placement {
    const char* name;
    bool fromTop;
    float right, edge, radius;
};
constexpr Placement kButtons[] = {
    {"Attack", false, 0.20f, 0.22f, 0.100f},
    {"Jump", false, 0.40f, 0.10f, 0.070f},
    {"Crouch", false, 0.40f, 0.31f, 0.065f},
    {"Run", false, 0.10f, 0.45f, 0.065f},
    {"Pause", true, 0.07f, 0.07f, 0.045f},
    {"Inventry", true, 0.19f, 0.07f, 0.045f},
};
constexpr float kStickOffset = 0.24f;  // from the left and the bottom edge
constexpr float kStickRadius = 0.16f;
constexpr float kKnobShare = 0.4f;     // knob radius as a share of the stick's

bool InCircle(glm::vec2 p, glm::vec2 centre, float radius) {
    glm::vec2 d = p - centre;
    return glm::dot(d, d) <= radius * radius;
}

} // namespace

TouchControls::TouchControls() {
    for (const Placement& p : kButtons) buttons_.push_back(TouchButton{p.name});
    Relayout(screenW_, screenH_);
}

void TouchControls::Relayout(int screenW, int screenH) {
    screenW_ = std::max(screenW, 1);
    screenH_ = std::max(screenH, 1);
    const float w = float(screenW_), h = float(screenH_);
    const float unit = std::min(w, h);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Placement& p = kButtons[i];
        float y = p.fromTop ? p.edge * unit : h - p.edge * unit;
        buttons_[i].anchor = glm::vec2(w - p.right * unit, y);
        buttons_[i].baseRadius = p.radius * unit;
    }
    stickCenter_ = glm::vec2(kStickOffset * unit, h - kStickOffset * unit);
    stickBaseRadius_ = kStickRadius * unit;
    lookMin_ = glm::vec2(std::floor(w / 2.0f), 0.0f);
    lookMax_ = glm::vec2(w, h);
}

void TouchControls::SetButtonScale(float setting) { buttonScale_ = std::clamp(setting, 0.0f, 1.0f); }

float TouchControls::sizeFactor() const {
    // Even steps in size feel even to the player: a geometric scale from half to double.
    return kMinSizeFactor * std::pow(kMaxSizeFactor / kMinSizeFactor, buttonScale_);
}

void TouchControls::BeginFrame() {
    for (TouchButton& b : buttons_) b.state.ClearEdges();
    look_.ClearEdges();
    lookDelta_ = glm::vec2(0.0f);
}

TouchControls::Target TouchControls::HitTest(glm::vec2 pos, size_t* button) const {
    // Buttons lie on top of the look area, so they are tested first.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (InCircle(pos, buttons_[i].anchor, RadiusOf(buttons_[i]))) {
            *button = i;
            return Target::Button;
        }
    }
    // The stick and the look area follow one finger each; a second finger there does nothing.
    if (InCircle(pos, stickCenter_, stickRadius())) return Owned(Target::Stick) ? Target::None : Target::Stick;
    bool inLook = pos.x >= lookMin_.x && pos.x <= lookMax_.x && pos.y >= lookMin_.y && pos.y <= lookMax_.y;
    if (inLook) return Owned(Target::Look) ? Target::None : Target::Look;
    return Target::None;
}

void TouchControls::PointerDown(TouchPointerId id, glm::vec2 pos) {
    if (FindPointer(id)) PointerUp(id, pos);  // a lost up: end the old touch first
    Pointer p{id};
    p.pos = pos;
    p.target = HitTest(pos, &p.button);
    if (p.target == Target::Button) {
        TouchButton& b = buttons_[p.button];
        if (b.fingers++ == 0) b.state.Down();
    } else if (p.target == Target::Look) {
        look_.Down();
    }
    pointers_.push_back(p);
}

void TouchControls::PointerMove(TouchPointerId id, glm::vec2 pos) {
    Pointer* p = FindPointer(id);
    if (!p) return;  // the mouse moving with no button down, or a finger we never saw land
    if (p->target == Target::Look) {
        glm::vec2 d = pos - p->pos;
        lookDelta_ += glm::vec2(d.x, -d.y);
    }
    p->pos = pos;
}

void TouchControls::PointerUp(TouchPointerId id, glm::vec2 pos) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    PointerMove(id, pos);  // the lift point counts as the last drag
    if (it->target == Target::Button) {
        TouchButton& b = buttons_[it->button];
        if (--b.fingers == 0) b.state.Up();
    } else if (it->target == Target::Look) {
        look_.Up();
    }
    pointers_.erase(it);
}

void TouchControls::ReleaseAll() {
    while (!pointers_.empty()) PointerUp(pointers_.back().id, pointers_.back().pos);
}

glm::vec2 TouchControls::moveVector() const {
    const Pointer* p = Owner(Target::Stick);
    if (!p) return glm::vec2(0.0f);
    glm::vec2 d = (p->pos - stickCenter_) / stickRadius();
    d.y = -d.y;
    float length = glm::length(d);
    return length > 1.0f ? d / length : d;
}

bool TouchControls::Owned(Target target) const { return Owner(target) != nullptr; }

const TouchControls::Pointer* TouchControls::Owner(Target target) const {
    for (const Pointer& p : pointers_) {
        if (p.target == target) return &p;
    }
    return nullptr;
}

TouchControls::Pointer* TouchControls::FindPointer(TouchPointerId id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const TouchButton* TouchControls::FindButton(std::string_view name) const {
    for (const TouchButton& b : buttons_) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

const ButtonState* TouchControls::StateOf(std::string_view name) const {
    if (name == kLookAt) return &look_;
    const TouchButton* b = FindButton(name);
    return b ? &b->state : nullptr;
}

bool TouchControls::Has(std::string_view name) const { return StateOf(name) != nullptr; }
bool TouchControls::Held(std::string_view name) const {
    const ButtonState* s = StateOf(name);
    return s && s->held;
}
bool TouchControls::Pressed(std::string_view name) const {
    const ButtonState* s = StateOf(name);
    return s && s->pressed;
}
bool TouchControls::Released(std::string_view name) const {
    const ButtonState* s = StateOf(name);
    return s && s->released;
}

std::vector<TouchDrawItem> TouchControls::DrawList() const {
    std::vector<TouchDrawItem> items;
    using Shape = TouchDrawItem::Shape;
    items.push_back({Shape::Rect, (lookMin_ + lookMax_) / 2.0f, (lookMax_ - lookMin_) / 2.0f, std::string(kLookAt),
                     look_.held});
    bool stickHeld = Owned(Target::Stick);
    float r = stickRadius();
    items.push_back({Shape::Circle, stickCenter_, glm::vec2(r), "Move", stickHeld});
    glm::vec2 v = moveVector();
    glm::vec2 knob = stickCenter_ + glm::vec2(v.x, -v.y) * r;
    items.push_back({Shape::Circle, knob, glm::vec2(r * kKnobShare), "", stickHeld});
    for (const TouchButton& b : buttons_) {
        items.push_back({Shape::Circle, b.anchor, glm::vec2(RadiusOf(b)), b.name, b.state.held});
    }
    return items;
}

} // namespace pf
