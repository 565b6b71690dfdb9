#pragma once
// The crosshair picture, painted by code: 32 x 32, four white ticks with a dark
// outline around an open centre and a centre dot, transparent elsewhere.
#include "platform/render/Image.h"

namespace pf {

Image MakeCrosshair();

} // namespace pf
