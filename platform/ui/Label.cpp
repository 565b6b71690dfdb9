/*
 * Measures and paints text, either as one block or as wrapped rows stacked about the box's centre.
 * Draw takes the wrapped path only when `wrap` is set and the width is positive, and then reuses
 * the rows it last broke.
 */
#include "platform/ui/Label.h"

#include "platform/ui/TextLines.h"

namespace pf {

Label::Label() { size = glm::vec2(0.0f); }

glm::vec2 Label::contentSize() const {
    if (size.x > 0.0f && size.y > 0.0f) return size;
    return UIPainter::MeasureText(text, fontSize);
}

std::vector<std::string> Label::Lines(float widthPx, float sizePx) const {
    if (wrap && size.x > 0.0f) return BreakIntoLines(text, widthPx, sizePx);
    // A width no text reaches, so nothing is broken to fit.
    return BreakIntoLines(text, 1e30f, sizePx);
}

void Label::Draw(UIPainter& painter, const WidgetLayout& layout) const {
    const float px = fontSize * layout.pixelsPerUnit;
    if (!wrap || size.x <= 0.0f) {
        painter.Text(text, layout.rect, px, color, alignment);
        return;
    }
    const float width = layout.rect.size().x;
    if (width != drawnWidth_ || px != drawnSize_ || text != drawnText_) {
        drawnLines_ = Lines(width, px);
        drawnText_ = text, drawnWidth_ = width, drawnSize_ = px;
    }
    const std::vector<std::string>& lines = drawnLines_;
    const float pitch = UIPainter::MeasureText("Ag", px).y;
    // Three rows of pitch 20 about a centre at y = 100 start at 100 - 30 = 70.
    float top = layout.rect.center().y - pitch * float(lines.size()) * 0.5f;
    for (const std::string& line : lines) {
        UIRect row{{layout.rect.min.x, top}, {layout.rect.max.x, top + pitch}};
        painter.Text(line, row, px, color, alignment);
        top += pitch;
    }
}

} // namespace pf
