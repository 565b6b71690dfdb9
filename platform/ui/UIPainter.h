#pragma once
// What widgets draw with: a thin layer over one ImGui draw list and the GUI font,
// in window pixels (top-left origin). Keeps ImGui out of the widget headers.
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/UIRect.h"

struct ImDrawList;
struct ImFont;

namespace pf {

class Texture;

enum class TextAlign { Left, Center, Right };

class UIPainter {
public:
    UIPainter(ImDrawList& list, ImFont* font) : list_(list), font_(font) {}

    void FillRect(const UIRect& r, glm::vec4 color, float rounding = 0.0f);
    void FrameRect(const UIRect& r, glm::vec4 color, float thickness = 1.0f, float rounding = 0.0f);
    void FillCircle(glm::vec2 center, float radius, glm::vec4 color);
    void Circle(glm::vec2 center, float radius, glm::vec4 color, float thickness = 2.0f);
    // A texture over r; uv as the widgets hold it (v from the bottom). Draws nothing
    // while there is no GL context to hold the texture.
    void Image(Texture& texture, const UIRect& r, const UVRect& uv, glm::vec4 tint);
    // Text of `sizePx` pixels, aligned horizontally in r and centred vertically.
    void Text(std::string_view text, const UIRect& r, float sizePx, glm::vec4 color, TextAlign align);

    // Size of the text in pixels with the GUI font, or an estimate from the size
    // alone when no GUI is running (unit tests of layout).
    static glm::vec2 MeasureText(std::string_view text, float sizePx);

private:
    ImDrawList& list_;
    ImFont* font_;
};

// 0..1 RGBA to ImGui's packed colour, clamped.
unsigned PackColor(glm::vec4 c);

} // namespace pf
