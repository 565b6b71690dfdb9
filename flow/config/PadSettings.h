#pragma once
// The game controllers' one player setting, the sticks' dead zone, kept in the
// settings store under a key of its own ("pad.deadZone", a share of full
// deflection) and handed to the input layer's pads.
namespace pf {
class InputSystem;
class KeyValueStore;
} // namespace pf

struct PadSettings {
    static constexpr const char* kDeadZoneKey = "pad.deadZone";
    static constexpr float kMaxDeadZone = 0.5f;  // more would leave half the stick dead

    float deadZone;

    // The stored value, kept within 0..kMaxDeadZone; the layout's default when
    // nothing (or no number) is stored.
    static PadSettings Load(pf::KeyValueStore& store);
    void Save(pf::KeyValueStore& store) const;
    void ApplyTo(pf::InputSystem& input) const;
};
