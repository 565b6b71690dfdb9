#pragma once
// A picture: part of a texture (its UV rectangle) stretched over the widget,
// tinted. With no texture it is a flat rectangle of the tint, for backdrops and
// panels. Not a raycast target unless asked, so icons and the carried-item cursor
// never stand between the pointer and the button under them.
#include <memory>

#include "platform/engine/ComponentT.h"
#include "platform/ui/Widget.h"

namespace pf {

class Texture;

class TextureWidget : public ComponentT<TextureWidget, Widget> {
public:
    std::shared_ptr<Texture> texture;
    UVRect uvRect;  // x, y, w, h in 0..1; v from the bottom edge

    void Draw(UIPainter& painter, const WidgetLayout& layout) const override;
};

} // namespace pf
