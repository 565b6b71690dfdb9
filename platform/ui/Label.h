#pragma once
// A line (or lines) of text in the GUI font. With a size of zero the label is as
// big as its text, centred on its position; with a size the text is aligned inside
// that box and centred vertically. With a size and `wrap` the text is broken into
// lines that fit the box's width (see BreakIntoLines), each aligned on its own, so
// no message runs past its box however long a word is. Not a raycast target unless
// asked.
#include <string>
#include <vector>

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
    bool wrap = false;

    // The lines drawn in a box `widthPx` wide with the text at `sizePx`: the text's
    // own lines, or, wrapped, those that fit.
    std::vector<std::string> Lines(float widthPx, float sizePx) const;

    glm::vec2 contentSize() const override;
    void Draw(UIPainter& painter, const WidgetLayout& layout) const override;

private:
    // The wrapped lines of the last draw, kept while text, width and size stay: the
    // break measures every word, and a label is drawn every frame.
    mutable std::string drawnText_;
    mutable float drawnWidth_ = -1.0f, drawnSize_ = -1.0f;
    mutable std::vector<std::string> drawnLines_;
};

} // namespace pf
