/*
 * Works out which widgets can take the focus and applies one frame's navigation to them.
 * Navigate() rebuilds the list through Layer(), then tries cancel, confirm, placing the focus and
 * showing the ring in that order, returning at the first that applies; after those it steps a
 * slider or moves the focus, and then presses. focused_ and ringShown_ are the state kept between
 * frames, and Validate() clears both when the focused widget has left the layer. The entry
 * pointers lead into the tree's own list, so they hold only while that list is unchanged.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTree.h"

namespace pf {

namespace {

constexpr float kSliderStep = 0.05f;     // of the slider's range per move
constexpr float kAcrossPenalty = 2.0f;   // off-axis distance counts this much more than distance along
constexpr float kLevel = 1.0f;           // pixels: centres this close in y count as one row

bool OnScreen(glm::vec2 p, glm::vec2 screen) { return p.x >= 0.0f && p.y >= 0.0f && p.x < screen.x && p.y < screen.y; }

bool CoversAny(const UIRect& rect, const std::vector<const WidgetEntry*>& found) {
    return std::any_of(found.begin(), found.end(), [&](const WidgetEntry* e) { return rect.Contains(e->rect.center()); });
}

} // namespace

std::vector<const WidgetEntry*> FocusNavigator::Layer(const WidgetTree& tree, const Covered& covered) {
    std::vector<const WidgetEntry*> layer;
    const auto& entries = tree.entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Widget* w = it->widget;
        if (!w->raycastTarget || it->rect.empty()) continue;
        // A disabled Button comes this way too: it is passed over unless it covers the centre of a
        // widget already counted, which ends the walk.
        if (!w->interactive()) {
            // A window's backdrop under what we found: the rest lies under the window.
            if (CoversAny(it->rect, layer)) break;
            continue;
        }
        if (!w->navigable) continue;
        glm::vec2 c = it->rect.center();
        // Compared by address: the hit test at the centre must return this very entry, so a widget
        // whose centre is covered is left out even when its edges show.
        if (!OnScreen(c, tree.screen()) || tree.HitTest(c) != &*it) continue;
        if (covered && covered(c)) continue;
        layer.push_back(&*it);
    }
    return layer;
}

const WidgetEntry* FocusNavigator::First(const std::vector<const WidgetEntry*>& layer) {
    const WidgetEntry* best = nullptr;
    for (const WidgetEntry* e : layer) {
        if (!best) {
            best = e;
            continue;
        }
        glm::vec2 c = e->rect.center(), b = best->rect.center();
        // Centres at (300, 100) and (100, 100.5) are level, so the left one wins although it is
        // half a pixel lower.
        bool level = std::abs(c.y - b.y) <= kLevel;
        if ((level && c.x < b.x) || (!level && c.y < b.y)) best = e;
    }
    return best;
}

const WidgetEntry* FocusNavigator::Nearest(const std::vector<const WidgetEntry*>& layer, const WidgetEntry& from,
                                           glm::vec2 direction) {
    const glm::vec2 origin = from.rect.center();
    const WidgetEntry* best = nullptr;
    float bestScore = 0.0f;
    for (const WidgetEntry* e : layer) {
        if (e->widget == from.widget) continue;
        glm::vec2 d = e->rect.center() - origin;
        float along = d.x * direction.x + d.y * direction.y;
        if (along <= 0.5f) continue;  // beside or behind
        // The cross product with a unit direction gives the sideways distance. Moving right, an
        // offset of (100, 0) scores 100 and (60, 30) scores 60 + 2 * 30 = 120, so the farther but
        // straight one wins.
        float across = std::abs(d.x * direction.y - d.y * direction.x);
        float score = along + kAcrossPenalty * across;
        if (!best || score < bestScore) {
            best = e;
            bestScore = score;
        }
    }
    return best;
}

bool FocusNavigator::StepSlider(Widget& widget, int moveX) {
    auto* slider = dynamic_cast<Slider*>(&widget);
    if (!slider) return false;
    float step = (slider->maxValue - slider->minValue) * kSliderStep;
    // copysign keeps the sign of the step when maxValue is below minValue. A whole-number range of
    // 0 to 10 gives 0.5, raised to 1 here.
    if (slider->wholeNumbers) step = std::copysign(std::max(std::abs(step), 1.0f), step);
    if (slider->step > 0.0f) step = std::copysign(std::max(std::abs(step), slider->step), step);
    slider->SetValue(slider->value() + step * float(moveX));
    // True even if the value did not change, so a sideways move never takes the focus off a
    // slider.
    return true;
}

bool FocusNavigator::Navigate(const UINavigation& nav, const WidgetTree& tree, const Covered& covered) {
    if (!nav.any()) return false;
    std::vector<const WidgetEntry*> layer = Layer(tree, covered);
    if (nav.cancel) {
        auto back = std::find_if(layer.begin(), layer.end(), [](const WidgetEntry* e) { return e->widget->cancels; });
        if (back != layer.end()) {
            (*back)->widget->OnPointerClick();
            return true;
        }
    }
    auto current = std::find_if(layer.begin(), layer.end(),
                                [&](const WidgetEntry* e) { return focused_ && e->widget == focused_.get(); });
    if (nav.confirm && (current == layer.end() || !ringShown_)) {
        // Nothing chosen by the player yet: the layer's own answer, when it has one.
        auto yes = std::find_if(layer.begin(), layer.end(), [](const WidgetEntry* e) { return e->widget->confirms; });
        if (yes != layer.end()) {
            (*yes)->widget->OnPointerClick();
            return true;
        }
    }
    if (current == layer.end()) {
        const WidgetEntry* first = First(layer);
        focused_ = first ? Ref<Widget>(first->widget) : Ref<Widget>();
        ringShown_ = first != nullptr;
        return first != nullptr;
    }
    if (!ringShown_) {
        // Back from the pointer: show where the focus is before acting on it.
        ringShown_ = true;
        return true;
    }
    const WidgetEntry& here = **current;
    // A Ref rather than a plain pointer, so the test before the press notices if the slider step
    // destroyed the widget.
    Ref<Widget> self(here.widget);
    bool acted = false;
    if (nav.moveX != 0 && StepSlider(*here.widget, nav.moveX)) {
        acted = true;
    } else if (nav.moveX != 0 || nav.moveY != 0) {
        // Screen y grows downwards; a move up is moveY = +1.
        glm::vec2 direction(float(nav.moveX), -float(nav.moveY));
        // Unit length keeps the distances in Nearest() in pixels: a diagonal (1, -1) becomes about
        // (0.71, -0.71).
        direction /= std::sqrt(direction.x * direction.x + direction.y * direction.y);
        if (const WidgetEntry* next = Nearest(layer, here, direction)) {
            focused_ = Ref<Widget>(next->widget);
            acted = true;
        }
    }
    if ((nav.submit || nav.confirm) && self && self->interactive()) {
        self->OnPointerClick();
        acted = true;
    }
    return acted;
}

void FocusNavigator::Validate(const WidgetTree& tree, const Covered& covered) {
    if (!focused_) {
        Reset();
        return;
    }
    std::vector<const WidgetEntry*> layer = Layer(tree, covered);
    bool inLayer = std::any_of(layer.begin(), layer.end(), [&](const WidgetEntry* e) { return e->widget == focused_.get(); });
    if (!inLayer) Reset();
}

void FocusNavigator::Reset() {
    focused_.reset();
    ringShown_ = false;
}

} // namespace pf
