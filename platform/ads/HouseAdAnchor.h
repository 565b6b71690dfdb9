#pragma once
// Keeps a widget of the house ads at an edge of the window, or stretched over all of
// it, whatever the window's size. The house ads' canvases have no reference size,
// so they count in interface units (window pixels times the UI scale), and anchored
// widgets are direct children of their canvas.
#include <glm/vec2.hpp>

#include "platform/ads/AdSdk.h"
#include "platform/engine/ComponentT.h"

namespace pf {

class HouseAdAnchor : public ComponentT<HouseAdAnchor> {
public:
    AdAlignH horizontal = AdAlignH::Center;
    AdAlignV vertical = AdAlignV::Middle;
    bool fillScreen = false;

    // The window in its canvas's units (the GUI's screen, 1280 x 720 without a GUI
    // as in unit tests and headless tools).
    glm::vec2 CanvasSize() const { return CanvasSizeOf(transform()); }
    // The same for any direct child of a canvas.
    static glm::vec2 CanvasSizeOf(const Transform& child);
    void Place(glm::vec2 screen);

    void Awake() override { Place(CanvasSize()); }
    void Update() override { Place(CanvasSize()); }
};

} // namespace pf
