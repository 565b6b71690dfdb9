#pragma once
// World creation and map parts find a point's cell by truncating each coordinate
// toward zero (so -0.5 lands in cell 0). A coordinate too large for an int has no cell.
#include <cmath>
#include <optional>
#include <string>

#include <glm/glm.hpp>

inline std::optional<int> TruncateToInt(float v) {
    // 2^31 as a float; anything at or beyond it (and NaN) cannot be an int.
    constexpr float kLimit = 2147483648.0f;
    if (!(std::fabs(v) < kLimit)) return std::nullopt;
    return int(v);
}

inline std::optional<glm::ivec3> TruncateToCell(const glm::vec3& point) {
    auto x = TruncateToInt(point.x);
    auto y = TruncateToInt(point.y);
    auto z = TruncateToInt(point.z);
    if (!x || !y || !z) return std::nullopt;
    return glm::ivec3(*x, *y, *z);
}

// "(x, y, z)" for log lines.
inline std::string CellText(int x, int y, int z) {
    std::string s = "(";
    s += std::to_string(x);
    s += ", ";
    s += std::to_string(y);
    s += ", ";
    s += std::to_string(z);
    s += ")";
    return s;
}
