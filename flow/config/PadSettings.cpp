/*
 * Moves the sticks' dead zone between the store and the pads, bounding it on loading only: Save
 * and ApplyTo pass on the field as it is.
 */
#include "flow/config/PadSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/input/GamepadLayout.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"

PadSettings PadSettings::Load(pf::KeyValueStore& store) {
    const float stored = store.GetNumber(kDeadZoneKey, pf::GamepadLayout::kDefaultDeadZone);
    // Comes before the clamp, which would let NaN through.
    if (!std::isfinite(stored)) return {pf::GamepadLayout::kDefaultDeadZone};
    return {std::clamp(stored, 0.0f, kMaxDeadZone)};
}

void PadSettings::Save(pf::KeyValueStore& store) const { store.SetFloat(kDeadZoneKey, deadZone); }

void PadSettings::ApplyTo(pf::InputSystem& input) const { input.gamepads().SetDeadZone(deadZone); }
