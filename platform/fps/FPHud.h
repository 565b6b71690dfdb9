#pragma once
// Pictures drawn over the view in the GUI pass (the crosshair). Positions are GUI
// coordinates: window pixels from the top left. The draws of the current frame are
// kept, so what the HUD showed can be asked; they go to the screen through the
// immediate-mode GUI's foreground layer whenever a GUI frame is open.
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace pf {

class Texture;

struct FPRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Half-open on the far edges, like any pixel rectangle.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct FPHudDraw {
    FPRect rect;
    const Texture* texture = nullptr;
    int depth = 0;
};

class FPHud {
public:
    // Lower depths draw on top, as GUI depth goes.
    static void SetDepth(int depth);
    static void DrawTexture(const FPRect& rect, Texture& texture);
    // What was drawn in the current frame.
    static std::span<const FPHudDraw> Draws();

private:
    static void Submit(const FPHudDraw& draw, Texture& texture);
};

} // namespace pf
