/*
 * Draws the uvRect part of the texture tinted by color, or a plain rectangle of color when texture
 * is null.
 */
#include "platform/ui/TextureWidget.h"

#include "platform/render/Texture.h"
#include "platform/ui/UIPainter.h"

namespace pf {

void TextureWidget::Draw(UIPainter& painter, const WidgetLayout& layout) const {
    if (texture) painter.Image(*texture, layout.rect, uvRect, color);
    else painter.FillRect(layout.rect, color);
}

} // namespace pf
