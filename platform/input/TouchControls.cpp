#include "platform/input/TouchControls.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>

#include "platform/engine/Log.h"

namespace pf {

namespace {

// Where each button sits, in units of the screen's shorter side so the layout
// keeps its shape on phones and tablets alike: offsets from the right edge and
// from the bottom (or the top) edge to the centre, and the radius at size factor 1.
// The thumb cluster is at the bottom right, within half the shorter side of the
// right edge (at the middle button size) so it stays over the look area on a phone
// held upright; the menu buttons keep to the top right corner, out of the thumb's
// way. At a new player's button size the smallest control is over 64 px across at
// 1280 x 720 (a finger's width on a phone) with room for its label; at the largest
// size no two touch, on any screen from 4:3 to 21:9.
struct Placement {
    const char* name;
    const char* label;
    bool fromTop;
    float right, edge, radius;
};
constexpr Placement kButtons[] = {
    {"Attack", "Attack", false, 0.16f, 0.16f, 0.090f},
    {"Jump", "Jump", false, 0.40f, 0.115f, 0.070f},
    {"Crouch", "Crouch", false, 0.40f, 0.35f, 0.065f},
    {"Run", "Run", false, 0.12f, 0.43f, 0.065f},
    {"Pause", "Pause", true, 0.10f, 0.10f, 0.064f},
    // The input keeps its design name; the player reads the word.
    {"Inventry", "Inventory", true, 0.30f, 0.10f, 0.064f},
};
constexpr float kStickOffset = 0.24f;  // from the left and the bottom edge
constexpr float kStickRadius = 0.15f;
constexpr float kKnobShare = 0.4f;     // knob radius as a share of the stick's

// Layout mode: the resize handle sits on the ring, down and right of the centre;
// the commands sit at the top middle, clear of the menu buttons in the corner.
constexpr float kHandleShare = 0.03f;  // handle radius, of the shorter side
constexpr float kCommandOffset = 0.14f;
constexpr float kCommandTop = 0.08f;
constexpr glm::vec2 kCommandHalf{0.11f, 0.045f};
const glm::vec2 kHandleDirection{0.70710678f, 0.70710678f};

bool InCircle(glm::vec2 p, glm::vec2 centre, float radius) {
    glm::vec2 d = p - centre;
    return glm::dot(d, d) <= radius * radius;
}

bool InRect(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
    return std::abs(p.x - centre.x) <= half.x && std::abs(p.y - centre.y) <= half.y;
}

// The shortest text that reads back as the same float.
std::string FloatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::optional<float> ParseFloat(const std::string& text) {
    float v = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

void LogDamaged(const std::string& key, const std::string& value, const char* why) {
    Log::Error("touch layout: " + key + " = \"" + value + "\" " + why + "; skipped");
}

} // namespace

TouchControls::TouchControls() {
    for (const Placement& p : kButtons) {
        TouchButton b;
        b.name = p.name;
        b.label = p.label;
        b.minRadius = MinRadiusFor(b.label);
        b.window = p.fromTop;
        buttons_.push_back(b);
    }
    Relayout(screenW_, screenH_);
}

void TouchControls::Relayout(int screenW, int screenH) {
    screenW_ = std::max(screenW, 1);
    screenH_ = std::max(screenH, 1);
    const float w = float(screenW_), h = float(screenH_);
    const float unit = std::min(w, h);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Placement& p = kButtons[i];
        TouchButton& b = buttons_[i];
        float y = p.fromTop ? p.edge * unit : h - p.edge * unit;
        b.baseRadius = p.radius * unit;
        // On a small screen a button at its smallest keeps wholly on screen.
        b.anchor = ClampOnScreen(glm::vec2(w - p.right * unit, y), RadiusOf(b));
        if (b.layout.at) b.anchor = ClampOnScreen(*b.layout.at * glm::vec2(w, h), RadiusOf(b));
    }
    stickBaseRadius_ = kStickRadius * unit;
    stickCenter_ = glm::vec2(kStickOffset * unit, h - kStickOffset * unit);
    if (stick_.at) stickCenter_ = ClampOnScreen(*stick_.at * glm::vec2(w, h), stickRadius());
    lookMin_ = glm::vec2(std::floor(w / 2.0f), 0.0f);
    lookMax_ = glm::vec2(w, h);
}

float TouchControls::MinRadiusFor(std::string_view label) {
    const float wide = float(label.size()) * kLabelAdvance * kMinLabelPx;
    return std::max(kMinButtonRadius, std::ceil(wide / kLabelRoom) + 1.0f);
}

void TouchControls::SetButtonScale(float setting) { buttonScale_ = std::clamp(setting, 0.0f, 1.0f); }

glm::vec2 TouchControls::ClampOnScreen(glm::vec2 center, float radius) const {
    const glm::vec2 screen{float(screenW_), float(screenH_)};
    glm::vec2 out;
    for (int i = 0; i < 2; ++i) {
        out[i] = radius * 2.0f >= screen[i] ? screen[i] / 2.0f : std::clamp(center[i], radius, screen[i] - radius);
    }
    return out;
}

float TouchControls::sizeFactor() const {
    // Even steps in size feel even to the player: a geometric scale between the ends.
    return kMinSizeFactor * std::pow(kMaxSizeFactor / kMinSizeFactor, buttonScale_);
}

void TouchControls::BeginFrame() {
    for (TouchButton& b : buttons_) b.state.ClearEdges();
    look_.ClearEdges();
    lookDelta_ = glm::vec2(0.0f);
}

void TouchControls::SetWindowsOnly(bool on) {
    if (on == windowsOnly_) return;
    windowsOnly_ = on;
    if (!on || layoutMode_) return;
    // What play held comes up; a finger on a window's button keeps it.
    for (size_t i = pointers_.size(); i-- > 0;) {
        const Pointer p = pointers_[i];
        if (p.target != Target::Button || !buttons_[p.button].window) PointerUp(p.id, p.pos);
    }
}

TouchControls::Target TouchControls::HitTest(glm::vec2 pos, size_t* button) const {
    // Buttons lie on top of the look area, so they are tested first.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (windowsOnly() && !buttons_[i].window) continue;
        if (InCircle(pos, buttons_[i].anchor, RadiusOf(buttons_[i]))) {
            *button = i;
            return Target::Button;
        }
    }
    if (windowsOnly()) return Target::None;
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
    if (layoutMode_) {
        LayoutDown(p);
        pointers_.push_back(p);
        return;
    }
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
    if (layoutMode_) {
        p->pos = pos;
        LayoutMove(*p);
        return;
    }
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
    if (layoutMode_) {
        const Pointer lifted = *it;
        pointers_.erase(it);
        LayoutUp(lifted);  // may leave layout mode
        return;
    }
    if (it->target == Target::Button) {
        TouchButton& b = buttons_[it->button];
        if (--b.fingers == 0) b.state.Up();
    } else if (it->target == Target::Look) {
        look_.Up();
    }
    pointers_.erase(it);
}

void TouchControls::ReleaseAll() {
    // A layout drag has already moved its control; a lift forced on it is no tap.
    if (layoutMode_) {
        pointers_.clear();
        return;
    }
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

// --- layout mode ------------------------------------------------------------------------

void TouchControls::SetLayoutMode(bool on) {
    if (on == layoutMode_) return;
    // A finger down now belongs to the old mode: lift it there.
    ReleaseAll();
    layoutMode_ = on;
    if (!on && store_) SaveLayout(*store_);
}

void TouchControls::AttachStore(EntryStore* store) {
    store_ = store;
    if (store_) LoadLayout(*store_);
}

std::string_view TouchControls::PartName(size_t part) const {
    return part < buttons_.size() ? std::string_view(buttons_[part].name) : kStickName;
}
TouchLayoutPart& TouchControls::PartLayout(size_t part) {
    return part < buttons_.size() ? buttons_[part].layout : stick_;
}
const TouchLayoutPart& TouchControls::PartLayout(size_t part) const {
    return part < buttons_.size() ? buttons_[part].layout : stick_;
}
glm::vec2 TouchControls::PartCenter(size_t part) const {
    return part < buttons_.size() ? buttons_[part].anchor : stickCenter_;
}
float TouchControls::PartRadius(size_t part) const {
    return part < buttons_.size() ? RadiusOf(buttons_[part]) : stickRadius();
}
float TouchControls::PartBaseRadius(size_t part) const {
    return (part < buttons_.size() ? buttons_[part].baseRadius : stickBaseRadius_) * sizeFactor();
}
std::optional<size_t> TouchControls::FindPart(std::string_view name) const {
    for (size_t i = 0; i < PartCount(); ++i) {
        if (PartName(i) == name) return i;
    }
    return std::nullopt;
}
const TouchLayoutPart* TouchControls::LayoutOf(std::string_view name) const {
    std::optional<size_t> part = FindPart(name);
    return part ? &PartLayout(*part) : nullptr;
}

float TouchControls::HandleRadius() const { return kHandleShare * float(std::min(screenW_, screenH_)); }
glm::vec2 TouchControls::PartHandle(size_t part) const {
    return PartCenter(part) + kHandleDirection * PartRadius(part);
}
glm::vec2 TouchControls::HandleOf(std::string_view name) const {
    std::optional<size_t> part = FindPart(name);
    return part ? PartHandle(*part) : glm::vec2(0.0f);
}

glm::vec2 TouchControls::CommandHalfSize() const { return kCommandHalf * float(std::min(screenW_, screenH_)); }
glm::vec2 TouchControls::CommandCenter(std::string_view name) const {
    const float unit = float(std::min(screenW_, screenH_));
    const float side = name == kDone ? -1.0f : 1.0f;
    return glm::vec2(float(screenW_) / 2.0f + side * kCommandOffset * unit, kCommandTop * unit);
}

TouchControls::Target TouchControls::LayoutHitTest(glm::vec2 pos, size_t* part) const {
    for (size_t i = 0; i < 2; ++i) {
        if (InRect(pos, CommandCenter(i == 0 ? kDone : kReset), CommandHalfSize())) {
            *part = i;
            return Target::Command;
        }
    }
    // Front to back: the buttons lie over the stick and later buttons over earlier
    // ones. Handles first, as each overlaps its own control's ring.
    for (size_t i = PartCount(); i-- > 0;) {
        if (InCircle(pos, PartHandle(i), HandleRadius())) {
            *part = i;
            return Target::Resize;
        }
    }
    for (size_t i = PartCount(); i-- > 0;) {
        if (InCircle(pos, PartCenter(i), PartRadius(i))) {
            *part = i;
            return Target::Move;
        }
    }
    return Target::None;
}

void TouchControls::LayoutDown(Pointer& p) {
    p.target = LayoutHitTest(p.pos, &p.button);
    // One finger a control: a second one on it does nothing.
    for (const Pointer& other : pointers_) {
        bool onPart = other.target == Target::Move || other.target == Target::Resize;
        if (onPart && (p.target == Target::Move || p.target == Target::Resize) && other.button == p.button)
            p.target = Target::None;
    }
    if (p.target == Target::Move) p.grab = PartCenter(p.button) - p.pos;
}

void TouchControls::LayoutMove(Pointer& p) {
    if (p.target != Target::Move && p.target != Target::Resize) return;
    TouchLayoutPart& part = PartLayout(p.button);
    const glm::vec2 screen{float(screenW_), float(screenH_)};
    if (p.target == Target::Resize) {
        // The handle stays under the finger: the ring goes through it.
        float radius = glm::distance(p.pos, PartCenter(p.button));
        part.size = std::clamp(radius / PartBaseRadius(p.button), kMinPartSize, kMaxPartSize);
        part.at = PartCenter(p.button) / screen;  // a resize near an edge may push it inwards
    } else {
        part.at = (p.pos + p.grab) / screen;
    }
    Relayout();
    part.at = PartCenter(p.button) / screen;  // where the clamp put it
}

void TouchControls::LayoutUp(const Pointer& p) {
    if (p.target != Target::Command || !InRect(p.pos, CommandCenter(p.button == 0 ? kDone : kReset), CommandHalfSize()))
        return;
    if (p.button == 0) SetLayoutMode(false);
    else ResetLayout();
}

void TouchControls::ResetLayout() {
    for (size_t i = 0; i < PartCount(); ++i) PartLayout(i) = {};
    Relayout();
    if (store_) SaveLayout(*store_);
}

void TouchControls::SaveLayout(EntryStore& store) const {
    EntryStore::Entries entries;
    for (size_t i = 0; i < PartCount(); ++i) {
        const TouchLayoutPart& part = PartLayout(i);
        const std::string key = std::string(TouchControls::kLayoutPrefix) + std::string(PartName(i)) + ".";
        if (part.at) {
            entries[key + "x"] = FloatText(part.at->x);
            entries[key + "y"] = FloatText(part.at->y);
        }
        if (part.size != 1.0f) entries[key + "size"] = FloatText(part.size);
    }
    store.Save(entries);
}

void TouchControls::LoadLayout(const EntryStore& store) {
    struct Read {
        std::optional<float> x, y, size;
    };
    std::map<size_t, Read> read;
    const std::string prefix = TouchControls::kLayoutPrefix;
    for (const auto& [key, value] : store.Load()) {
        if (key.rfind(prefix, 0) != 0) continue;  // not the layout's
        const size_t dot = key.rfind('.');
        const std::string name = key.substr(prefix.size(), dot > prefix.size() ? dot - prefix.size() : 0);
        const std::string field = dot > prefix.size() ? key.substr(dot + 1) : "";
        std::optional<size_t> part = FindPart(name);
        if (!part) {
            LogDamaged(key, value, "names no on-screen control");
            continue;
        }
        std::optional<float> v = ParseFloat(value);
        const bool share = field == "x" || field == "y";
        if (!share && field != "size") {
            LogDamaged(key, value, "is no layout field");
        } else if (!v) {
            LogDamaged(key, value, "is not a number");
        } else if (share && (*v < 0.0f || *v > 1.0f)) {
            LogDamaged(key, value, "is off the screen");
        } else if (!share && (*v < kMinPartSize || *v > kMaxPartSize)) {
            LogDamaged(key, value, "is out of the size range");
        } else {
            (field == "x" ? read[*part].x : field == "y" ? read[*part].y : read[*part].size) = *v;
        }
    }
    for (size_t i = 0; i < PartCount(); ++i) PartLayout(i) = {};
    for (const auto& [part, r] : read) {
        TouchLayoutPart& layout = PartLayout(part);
        if (r.size) layout.size = *r.size;
        if (r.x && r.y) layout.at = glm::vec2(*r.x, *r.y);
        else if (r.x || r.y)
            Log::Error("touch layout: " + std::string(PartName(part)) + " has half a position; it keeps its place");
    }
    Relayout();
}

std::vector<TouchDrawItem> TouchControls::DrawList() const {
    std::vector<TouchDrawItem> items;
    using Shape = TouchDrawItem::Shape;
    if (windowsOnly()) {
        for (const TouchButton& b : buttons_) {
            if (b.window) items.push_back({Shape::Circle, b.anchor, glm::vec2(RadiusOf(b)), b.label, b.state.held});
        }
        return items;
    }
    items.push_back({Shape::Rect, (lookMin_ + lookMax_) / 2.0f, (lookMax_ - lookMin_) / 2.0f, std::string(kLookAt),
                     look_.held});
    bool stickHeld = Owned(Target::Stick);
    float r = stickRadius();
    items.push_back({Shape::Circle, stickCenter_, glm::vec2(r), "Move", stickHeld});
    glm::vec2 v = moveVector();
    glm::vec2 knob = stickCenter_ + glm::vec2(v.x, -v.y) * r;
    items.push_back({Shape::Circle, knob, glm::vec2(r * kKnobShare), "", stickHeld});
    for (const TouchButton& b : buttons_) {
        items.push_back({Shape::Circle, b.anchor, glm::vec2(RadiusOf(b)), b.label, b.state.held});
    }
    if (!layoutMode_) return items;
    using Kind = TouchDrawItem::Kind;
    auto grabbed = [this](size_t part, Target target) {
        for (const Pointer& p : pointers_) {
            if (p.target == target && p.button == part) return true;
        }
        return false;
    };
    for (size_t i = 0; i < PartCount(); ++i) {
        items.push_back({Shape::Circle, PartHandle(i), glm::vec2(HandleRadius()), "", grabbed(i, Target::Resize),
                         Kind::Handle});
    }
    for (size_t i = 0; i < 2; ++i) {
        std::string_view name = i == 0 ? kDone : kReset;
        items.push_back({Shape::Rect, CommandCenter(name), CommandHalfSize(), std::string(name),
                         grabbed(i, Target::Command), Kind::Command});
    }
    return items;
}

} // namespace pf
