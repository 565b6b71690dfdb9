/*
 * Draws text scaled by the layout's pixels per unit; the measured text gives the content size
 * unless both sides of size are positive.
 */
#include "platform/ui/Label.h"

namespace pf {

Label::Label() { size = glm::vec2(0.0f); }

glm::vec2 Label::contentSize() const {
    if (size.x > 0.0f && size.y > 0.0f) return size;
    return UIPainter::MeasureText(text, fontSize);
}

void Label::Draw(UIPainter& painter, const WidgetLayout& layout) const {
    painter.Text(text, layout.rect, fontSize * layout.pixelsPerUnit, color, alignment);
}

} // namespace pf
