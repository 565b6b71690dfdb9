#pragma once
// The small pictures of the play scene's HUD, painted on a 16 x 16 grid in the
// manner of the block atlas, for nearest filtering at any size.
#include "platform/render/Image.h"

namespace hud_art {

inline constexpr int kIconSize = 16;

// The claws, as the hotbar's first hand: three bone-white claws over a brown paw.
pf::Image MakeClawIcon();
// A red heart for the health bar.
pf::Image MakeHeartIcon();

} // namespace hud_art
