#pragma once
// Axis-aligned box in a mesh's own space.
#include <algorithm>
#include <iterator>

#include <glm/glm.hpp>

namespace pf {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
};

// Whether box `b` lies wholly outside the view whose clip space `clipFromSpace` maps
// the box's space to: all eight corners beyond the same clip plane. Cheap, and never
// true for a box any part of which is in view (it may be false for a few that are not).
inline bool OutsideClip(const glm::mat4& clipFromSpace, const Bounds& b) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
        const glm::vec4 c = clipFromSpace * glm::vec4(corner, 1.0f);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

} // namespace pf
