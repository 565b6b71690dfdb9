/*
 * Flattens the widget hierarchy into one list of window-pixel rectangles in draw order, the last
 * on top. Build orders the canvases, AddCanvas walks each through AddObject and sorts its widgets
 * by depth, and the queries search the finished list. Entries hold plain widget pointers and
 * rectangles taken at build time, so a tree must be built again once widgets move or are
 * destroyed.
 */
#include "platform/ui/WidgetTree.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace pf {

namespace {
glm::vec2 Xy(const glm::vec3& v) { return {v.x, v.y}; }
} // namespace

float TextPixels(const WidgetEntry& e) {
    if (const auto* label = dynamic_cast<const Label*>(e.widget); label && !label->text.empty())
        return label->fontSize * e.pixelsPerUnit;
    if (const auto* button = dynamic_cast<const Button*>(e.widget); button && !button->text.empty())
        return button->fontSize * e.pixelsPerUnit;
    return 0.0f;
}

WidgetTree WidgetTree::Build(const Engine& engine, glm::vec2 screen) {
    WidgetTree tree;
    tree.screen_ = screen;
    std::vector<UIRoot*> roots = engine.FindObjectsOfType<UIRoot>();
    std::erase_if(roots, [](const UIRoot* r) { return !r->enabled(); });
    // Canvases with equal sortOrder keep the order the engine returned them in.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const UIRoot* a, const UIRoot* b) { return a->sortOrder < b->sortOrder; });
    for (const UIRoot* r : roots) tree.AddCanvas(*r);
    return tree;
}

WidgetTree WidgetTree::Build(const UIRoot& root, glm::vec2 screen) {
    WidgetTree tree;
    tree.screen_ = screen;
    tree.AddCanvas(root);
    return tree;
}

void WidgetTree::AddCanvas(const UIRoot& root) {
    std::vector<Placed> placed;
    // Starts at zero offset and scale 1, so the root object's own transform does not count.
    AddObject(*root.gameObject(), root, glm::vec2(0.0f), glm::vec2(1.0f), placed);
    // Stable: equal depths keep the hierarchy order the walk produced.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
    // Appended canvas by canvas, so depth never lifts a widget above a later canvas.
    for (const Placed& p : placed) entries_.push_back(p.entry);
}

void WidgetTree::AddObject(const GameObject& object, const UIRoot& root, glm::vec2 position, glm::vec2 scale,
                           std::vector<Placed>& out) const {
    const float k = root.ScaleFactor(screen_);
    const glm::vec2 centre = root.CanvasToScreen(position, screen_);
    // An object's own widgets go in before its children's, so at equal depth parents draw first.
    for (Widget* w : object.GetComponents<Widget>()) {
        if (!w->enabled()) continue;
        WidgetEntry e;
        e.widget = w;
        glm::vec2 size = w->contentSize() * scale * k;
        // A control that must stay a fingertip wide however small its canvas draws.
        for (int i = 0; i < 2; ++i) {
            if (w->minPixels[i] > 0.0f) size[i] = std::max(size[i], w->minPixels[i]);
        }
        e.rect = UIRect::FromCenter(centre, size);
        // Text follows the vertical scale; abs keeps it positive when the object is mirrored.
        e.pixelsPerUnit = k * std::abs(scale.y);
        out.push_back({e, w->depth});
    }
    for (const Transform* t : object.transform().children()) {
        const GameObject& child = *t->gameObject();
        // Skipping a child drops its whole subtree, since the walk goes no deeper.
        if (!child.activeSelf() || child.isDestroying()) continue;
        if (child.GetComponent<UIRoot>()) continue;  // a canvas of its own
        // The parent's scale stretches the child's offset too: under a parent at (100, 0) with
        // scale 2, a child at (10, 5) lands on (120, 10).
        AddObject(child, root, position + scale * Xy(t->localPosition), scale * Xy(t->localScale), out);
    }
}

const WidgetEntry* WidgetTree::HitTest(glm::vec2 point) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        // A target that is not interactive is returned as well, so the caller gets the blocker and
        // not what it covers.
        if (it->widget->raycastTarget && it->rect.Contains(point)) return &*it;
    }
    return nullptr;
}

const WidgetEntry* WidgetTree::Find(const Widget* widget) const {
    for (const WidgetEntry& e : entries_) {
        if (e.widget == widget) return &e;
    }
    return nullptr;
}

std::optional<glm::vec2> WidgetTree::FindClickable(std::string_view objectName) const {
    const WidgetEntry* best = nullptr;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->widget->gameObject()->name != objectName || it->rect.empty()) continue;
        glm::vec2 c = it->rect.center();
        if (c.x < 0.0f || c.y < 0.0f || c.x >= screen_.x || c.y >= screen_.y) continue;
        // The topmost interactive match wins at once; otherwise the topmost match of any sort
        // serves as fallback.
        if (it->widget->interactive()) return c;
        if (!best) best = &*it;
    }
    if (best) return best->rect.center();
    return std::nullopt;
}

} // namespace pf
