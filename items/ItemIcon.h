#pragma once
// An item's icon: one tile of the 16 x 16 item atlas, as the UV rectangle of a
// texture widget. The inventory cells and the cursor show items this way.
#include <glm/vec2.hpp>

#include "platform/ui/UIRect.h"

inline constexpr float kItemAtlasTiles = 16.0f;

inline pf::UVRect ItemIconUV(glm::vec2 uv2d) {
    return {uv2d.x / kItemAtlasTiles, uv2d.y / kItemAtlasTiles, 1.0f / kItemAtlasTiles, 1.0f / kItemAtlasTiles};
}
