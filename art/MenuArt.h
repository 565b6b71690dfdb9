#pragma once
// The menu scenes' pictures, painted by code in the manner of the block art: a
// block world of 10-pixel cubes, our clawed creature and the old shrine. Every
// picture comes from fixed seeds, so it is the same on every machine and run.
// All are kWidth x kHeight (16:9), meant to be stretched over the screen with
// nearest filtering, so they stay crisp pixel art.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Image.h"

namespace menu_art {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 180;

// The title: a block landscape at dusk under three great claw slashes.
pf::Image MakeTitlePicture();
// The opening story, in order: the creature asleep in the block world at night,
// waking at dawn, its claws, and the distant shrine it sets out for.
std::vector<pf::Image> MakeStoryPictures();
// The area select: the land from above, with its three areas.
pf::Image MakeAreaMapPicture();
// Where the three areas lie on the map picture, in its pixels (x right, y up).
inline constexpr glm::vec2 kAreaCentres[3] = {{70.0f, 60.0f}, {160.0f, 128.0f}, {250.0f, 62.0f}};
// The ending: sunrise over the shrine, the creature beside it.
pf::Image MakeEndingPicture();

// The application icon: a grass cube torn by three claw marks, on transparent
// ground. Drawn on a kIconGrid-pixel grid and enlarged by a whole factor without
// smoothing, so every size shows the same pixels; `size` is rounded down to a
// multiple of kIconGrid.
inline constexpr int kIconGrid = 32;
pf::Image MakeIconPicture(int size);

} // namespace menu_art
