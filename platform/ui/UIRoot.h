#pragma once
// A canvas: the top of a tree of widgets. Canvas space has its origin at the centre
// of the window and y up, so a widget's position reads as an offset from the middle
// of the screen (the inventory cursor puts itself at pointer − half the screen).
//
// Units: with no reference resolution one unit is the GUI's UI scale in window
// pixels (GuiSystem::uiScale(): 1 on an ordinary display, 2 on a 192 dpi one or
// when the player asks for it; 1 with no GUI running). With one (say 1280 × 720)
// the canvas is laid out for that size and scaled uniformly by the smaller of
// width / reference width and height / reference height, so the whole reference
// area stays on screen and keeps its shape; 1920 × 1080 then draws at 1.5. The UI
// scale leaves those alone: they already grow with the window, and scaling them
// further would push the edges of the layout off screen.
//
// A phone held upright is far narrower than any landscape reference: laid out for
// 1280 units across, its text and buttons would shrink to a third. A canvas with a
// `portraitWidth` stands such a screen (narrower than tall) in a column that many
// units wide instead, as tall as the screen makes it; its widgets take their upright
// places there (PortraitPlace). Landscape screens keep the reference rule.
//
// Keep the root object at the origin, unrotated and unscaled: its own transform is
// not part of the canvas, and then a widget's transform().position() is also its
// canvas position.
#include <glm/vec2.hpp>

#include "platform/engine/ComponentT.h"

namespace pf {

class UIRoot : public ComponentT<UIRoot> {
public:
    glm::vec2 referenceResolution{0.0f};  // zero: one unit per UI-scale pixels
    int sortOrder = 0;                    // canvases draw by this, then creation order; later on top
    float portraitWidth = 0.0f;           // zero: no upright layout

    // The screen stands this canvas upright (see above).
    bool Upright(glm::vec2 screen) const;
    // A phone held sideways: a landscape screen so short that the reference layout's
    // buttons come out under a fingertip; widgets with a place for it take it there
    // (PortraitPlace::sideways). Only canvases with a `portraitWidth` are menus' ones.
    static constexpr float kSidewaysBelow = 560.0f;  // window pixels high
    bool Sideways(glm::vec2 screen) const;

    // Window pixels per canvas unit for a window of `screen` pixels.
    float ScaleFactor(glm::vec2 screen) const;
    // Canvas units (centre origin, y up) to window pixels (top-left origin, y down).
    glm::vec2 CanvasToScreen(glm::vec2 canvas, glm::vec2 screen) const;
    glm::vec2 ScreenToCanvas(glm::vec2 point, glm::vec2 screen) const;
    // The whole window in canvas units.
    glm::vec2 CanvasSize(glm::vec2 screen) const;
};

} // namespace pf
