#pragma once
// The input comfort options: crouch and run as toggles instead of held buttons.
// Kept in the settings store under "input.*" keys of the input's own.
namespace pf {
class KeyValueStore;
}
class vp_FPInput;

struct vp_FPInputSettings {
    static constexpr const char* kToggleCrouchKey = "input.toggleCrouch";
    static constexpr const char* kToggleRunKey = "input.toggleRun";

    bool toggleCrouch = false;
    bool toggleRun = false;

    static vp_FPInputSettings Load(pf::KeyValueStore& store);
    void Save(pf::KeyValueStore& store) const;
    void ApplyTo(vp_FPInput& input) const;
};
