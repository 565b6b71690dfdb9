/*
 * Reads and writes a widget's x and y on its object's transform, and composes them up the parent
 * chain into a rectangle in canvas units. canvasRect builds on CanvasPlacement, which needs the
 * UIRoot that root() finds.
 */
#include "platform/ui/Widget.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UIRoot.h"

namespace pf {

namespace {
glm::vec2 Xy(const glm::vec3& v) { return {v.x, v.y}; }
} // namespace

glm::vec2 Widget::localPosition() const { return Xy(transform().localPosition); }

void Widget::setLocalPosition(glm::vec2 p) {
    // Only x and y are written, so the transform's z keeps its value.
    transform().localPosition.x = p.x;
    transform().localPosition.y = p.y;
}

glm::vec2 Widget::localScale() const { return Xy(transform().localScale); }

void Widget::setLocalScale(glm::vec2 s) {
    transform().localScale.x = s.x;
    transform().localScale.y = s.y;
}

UIRoot* Widget::root() const { return gameObject() ? gameObject()->GetComponentInParent<UIRoot>() : nullptr; }

bool Widget::CanvasPlacement(glm::vec2* position, glm::vec2* scale) const {
    UIRoot* canvas = root();
    if (!canvas) return false;
    // The same composition WidgetTree does walking down: p = parent + parentScale * p.
    const Transform* rootTransform = &canvas->transform();
    glm::vec2 p(0.0f), s(1.0f);
    // Stops short of the root's own transform, which is not part of the canvas. Each step up wraps
    // the result so far in one more parent: 10 under a parent at 100 with scale 2 becomes 100 + 2
    // * 10 = 120.
    for (const Transform* t = &transform(); t && t != rootTransform; t = t->parent()) {
        p = Xy(t->localPosition) + Xy(t->localScale) * p;
        s = Xy(t->localScale) * s;
    }
    *position = p;
    *scale = s;
    return true;
}

UIRect Widget::canvasRect() const {
    glm::vec2 p, s;
    // The outputs are written only on success, so p and s hold nothing usable after a false.
    if (!CanvasPlacement(&p, &s)) return {};
    return UIRect::FromCenter(p, contentSize() * s);
}

} // namespace pf
