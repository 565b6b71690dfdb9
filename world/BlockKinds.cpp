/*
 * Gives dirt and tree one tile for caps and another for sides, so dirt's icon, its East face, is
 * (3, 0).
 */
#include "world/BlockKinds.h"

namespace {
bool IsCap(HOUGAKU hougaku) { return hougaku == HOUGAKU::Top || hougaku == HOUGAKU::Bottom; }
} // namespace

glm::vec2 BlockDirt::getTexUv(HOUGAKU hougaku) const {
    return IsCap(hougaku) ? glm::vec2(2.0f, 0.0f) : glm::vec2(3.0f, 0.0f);
}

glm::vec2 BlockTree::getTexUv(HOUGAKU hougaku) const {
    return IsCap(hougaku) ? glm::vec2(6.0f, 0.0f) : glm::vec2(5.0f, 0.0f);
}
