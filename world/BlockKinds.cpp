/*
 * Gives dirt and trunk blocks one atlas tile for caps, another for sides.
 */
#include "world/BlockKinds.h"

namespace {
bool IsCap(HOUGAKU hougaku) { return hougaku == HOUGAKU::Top || hougaku == HOUGAKU::Bottom; }
} // namespace

glm::vec2 BlockDirt::getTexUv(HOUGAKU hougaku) const {
    // East is no cap, so dirt's icon becomes tile (3, 0).
    return atlas::Coord(IsCap(hougaku) ? atlas::kDirtTop : atlas::kDirtSide);
}

glm::vec2 BlockTree::getTexUv(HOUGAKU hougaku) const {
    return atlas::Coord(IsCap(hougaku) ? atlas::kTrunkTop : atlas::kTrunkSide);
}
