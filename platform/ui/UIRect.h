#pragma once
// Rectangles of the widget toolkit. A UIRect is axis-aligned, min being the smaller
// corner on both axes; the toolkit keeps screen rects in window pixels with the
// origin at the top left, as SDL reports the pointer and ImGui draws.
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace pf {

struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static UIRect FromCenter(glm::vec2 center, glm::vec2 size) {
        glm::vec2 half = glm::abs(size) * 0.5f;
        return {center - half, center + half};
    }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool empty() const { return !(max.x > min.x && max.y > min.y); }
    // Half-open, so two cells that share an edge never both claim a point on it.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

// The part of a texture a picture shows: x, y, w, h in 0..1 of the texture, v (y)
// measured from the bottom edge, as the block atlas lays out its tiles.
struct UVRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 1.0f;
    float h = 1.0f;
};

} // namespace pf
