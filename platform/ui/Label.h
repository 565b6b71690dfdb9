#pragma once
// A line (or lines) of text in the GUI font. With a size of zero the label is as
// big as its text, centred on its position; with a size the text is aligned inside
// that box and centred vertically. Not a raycast target unless asked.
#include <string>

#include "platform/engine/ComponentT.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/Widget.h"

namespace pf {

class Label : public ComponentT<Label, Widget> {
public:
    Label();

    std::string text;
    float fontSize = 20.0f;  // pixels at scale 1
    TextAlign alignment = TextAlign::Center;

    glm::vec2 contentSize() const override;
    void Draw(UIPainter& painter, const WidgetLayout& layout) const override;
};

} // namespace pf
