#include "platform/ui/UIPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include <imgui.h>

#include "platform/render/Texture.h"

namespace pf {

namespace {
ImVec2 Im(glm::vec2 v) { return {v.x, v.y}; }

// The GUI font when a GUI context exists, whether or not a frame is open.
ImFont* GuiFont() {
    if (!ImGui::GetCurrentContext()) return nullptr;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    if (!atlas || atlas->Fonts.empty() || !atlas->IsBuilt()) return nullptr;
    return atlas->Fonts[0];
}

// ImGui packs colours 0xAABBGGRR.
unsigned Channel(float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

unsigned PackColor(glm::vec4 c) {
    return Channel(c.r) | (Channel(c.g) << 8) | (Channel(c.b) << 16) | (Channel(c.a) << 24);
}

void UIPainter::FillRect(const UIRect& r, glm::vec4 color, float rounding) {
    if (color.a <= 0.0f || r.empty()) return;
    list_.AddRectFilled(Im(r.min), Im(r.max), PackColor(color), rounding);
}

void UIPainter::FrameRect(const UIRect& r, glm::vec4 color, float thickness, float rounding) {
    if (color.a <= 0.0f || r.empty()) return;
    list_.AddRect(Im(r.min), Im(r.max), PackColor(color), rounding, 0, thickness);
}

void UIPainter::FillCircle(glm::vec2 center, float radius, glm::vec4 color) {
    if (color.a <= 0.0f || radius <= 0.0f) return;
    list_.AddCircleFilled(Im(center), radius, PackColor(color), 0);
}

void UIPainter::Circle(glm::vec2 center, float radius, glm::vec4 color, float thickness) {
    if (color.a <= 0.0f || radius <= 0.0f) return;
    list_.AddCircle(Im(center), radius, PackColor(color), 0, thickness);
}

void UIPainter::Image(Texture& texture, const UIRect& r, const UVRect& uv, glm::vec4 tint) {
    if (tint.a <= 0.0f || r.empty()) return;
    unsigned handle = texture.GlHandle();
    if (handle == 0) return;
    // Textures are uploaded bottom row first, so GL's t is our v. ImGui wants the uv
    // of the top-left corner first: the top edge of the rectangle is v = y + h.
    const glm::vec2 k = texture.uvScale();
    ImVec2 uvTopLeft(uv.x * k.x, (uv.y + uv.h) * k.y);
    ImVec2 uvBottomRight((uv.x + uv.w) * k.x, uv.y * k.y);
    list_.AddImage(ImTextureID(intptr_t(handle)), Im(r.min), Im(r.max), uvTopLeft, uvBottomRight, PackColor(tint));
}

void UIPainter::Text(std::string_view text, const UIRect& r, float sizePx, glm::vec4 color, TextAlign align) {
    if (text.empty() || color.a <= 0.0f || sizePx <= 0.0f || !font_) return;
    const char* begin = text.data();
    const char* end = begin + text.size();
    ImVec2 extent = font_->CalcTextSizeA(sizePx, FLT_MAX, 0.0f, begin, end);
    float x = r.min.x;
    if (align == TextAlign::Center) x = r.center().x - extent.x * 0.5f;
    if (align == TextAlign::Right) x = r.max.x - extent.x;
    float y = r.center().y - extent.y * 0.5f;
    // Whole pixels keep the bitmap glyphs crisp.
    list_.AddText(font_, sizePx, ImVec2(std::round(x), std::round(y)), PackColor(color), begin, end);
}

glm::vec2 UIPainter::MeasureText(std::string_view text, float sizePx) {
    if (text.empty() || sizePx <= 0.0f) return glm::vec2(0.0f);
    if (ImFont* font = GuiFont()) {
        ImVec2 s = font->CalcTextSizeA(sizePx, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
        return {s.x, s.y};
    }
    // A rough monospaced guess, enough to lay a label out with no font loaded.
    size_t lines = 1 + size_t(std::count(text.begin(), text.end(), '\n'));
    size_t longest = 0, run = 0;
    for (char c : text) {
        run = c == '\n' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return {float(longest) * sizePx * 0.5f, float(lines) * sizePx};
}

} // namespace pf
