/*
 * Converts between canvas units and window pixels, taking the scale from ScaleFactor. The window
 * size is passed in on each call and nothing is cached, so a resize needs no update here.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>

#include "platform/ui/GuiSystem.h"

namespace pf {

bool UIRoot::Upright(glm::vec2 screen) const {
    return portraitWidth > 0.0f && screen.x < screen.y;
}

bool UIRoot::Sideways(glm::vec2 screen) const {
    return portraitWidth > 0.0f && screen.x >= screen.y && screen.y > 0.0f && screen.y < kSidewaysBelow;
}

float UIRoot::ScaleFactor(glm::vec2 screen) const {
    // Tested first, so an upright window ignores the reference resolution: 360 × 800 with a
    // portraitWidth of 480 gives 0.75.
    if (Upright(screen)) return screen.x / portraitWidth;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        const GuiSystem* gui = GuiSystem::Current();
        return gui ? gui->uiScale() : 1.0f;
    }
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

glm::vec2 UIRoot::CanvasToScreen(glm::vec2 canvas, glm::vec2 screen) const {
    float k = ScaleFactor(screen);
    // Half the window moves the origin and the minus flips y: at 1280 × 720 and scale 1, (100, 50)
    // lands on (740, 310).
    return {screen.x * 0.5f + canvas.x * k, screen.y * 0.5f - canvas.y * k};
}

glm::vec2 UIRoot::CanvasSize(glm::vec2 screen) const {
    float k = ScaleFactor(screen);
    return k > 0.0f ? screen / k : glm::vec2(0.0f);
}

glm::vec2 UIRoot::ScreenToCanvas(glm::vec2 point, glm::vec2 screen) const {
    float k = ScaleFactor(screen);
    if (k <= 0.0f) return glm::vec2(0.0f);
    return {(point.x - screen.x * 0.5f) / k, (screen.y * 0.5f - point.y) / k};
}

} // namespace pf
