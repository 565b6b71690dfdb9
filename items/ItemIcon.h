#pragma once
// An item's icon: one tile of the block atlas, as the UV rectangle of a
// texture widget. The inventory cells and the cursor show items this way.
#include <glm/vec2.hpp>

#include "platform/ui/UIRect.h"
#include "world/AtlasTiles.h"

inline constexpr float kItemAtlasTiles = float(atlas::kTilesPerRow);

inline pf::UVRect ItemIconUV(glm::vec2 uv2d) {
    return {uv2d.x / kItemAtlasTiles, uv2d.y / kItemAtlasTiles, 1.0f / kItemAtlasTiles, 1.0f / kItemAtlasTiles};
}
