#include "platform/input/GamepadNavRepeat.h"

namespace pf {

int GamepadNavRepeat::Hold(int direction) {
    direction = direction > 0 ? 1 : direction < 0 ? -1 : 0;
    if (direction == direction_) return 0;
    direction_ = direction;
    held_ = 0.0f;
    nextAt_ = firstDelay_;
    return direction_;
}

int GamepadNavRepeat::Advance(float dt) {
    if (direction_ == 0 || dt <= 0.0f) return 0;
    held_ += dt;
    if (held_ < nextAt_) return 0;
    // Due times are counted from the press, not from the late frame that met one,
    // so uneven frames do not stretch the rhythm.
    while (nextAt_ <= held_) nextAt_ += interval_;
    return direction_;
}

} // namespace pf
