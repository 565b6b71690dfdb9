/*
 * Two small filters for analogue readings: one rescales a stick by its distance from centre, the
 * other turns a value into on/off with two thresholds.
 */
#include "platform/input/GamepadFilters.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace pf {

glm::vec2 RadialDeadZone(glm::vec2 stick, float deadZone) {
    const float zone = std::clamp(deadZone, 0.0f, 0.95f);
    const float length = glm::length(stick);
    if (length <= zone) return glm::vec2(0.0f);
    // With a zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5. The 0.95 cap on the zone keeps
    // the divisor above zero.
    const float scaled = std::min((length - zone) / (1.0f - zone), 1.0f);
    return stick * (scaled / length);
}

bool GamepadLatch::Update(float value, float press, float release) {
    // With press 0.5 and release 0.4, a reading of 0.45 keeps whatever state it finds.
    const bool next = on ? value >= release : value > press;
    const bool changed = next != on;
    on = next;
    return changed;
}

} // namespace pf
