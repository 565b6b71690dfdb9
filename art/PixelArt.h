#pragma once
// The game's own pixel art, painted by code. Every picture comes from fixed
// seeds, so it is the same on every machine and every run. The block atlas's tiles
// sit where world/AtlasTiles.h says.
#include <array>

#include "platform/render/Image.h"
#include "world/AtlasTiles.h"

namespace pixel_art {

pf::Image MakeBlockAtlas();
// 32 x 32 dark stone bricks, opaque and seamless, for the boundary wall.
pf::Image MakeWallTexture();
// 16 x 16 dark cracks on transparent; stage 0 is a first hairline, stage 2 nearly
// broken. Each stage keeps every crack of the one before.
std::array<pf::Image, 3> MakeCrackTextures();

} // namespace pixel_art
