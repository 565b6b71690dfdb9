/*
 * Keeps one wish flag, copied from the button or flipped by presses.
 */
#include "control/HeldOrToggled.h"

bool HeldOrToggled::Next(bool held, bool pressed) {
    if (!toggle) wanted_ = held;
    else if (pressed) wanted_ = !wanted_;
    return wanted_;
}
