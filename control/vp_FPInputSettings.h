#pragma once
// The input comfort options: crouch and run as toggles instead of held buttons,
// kept in the settings store under "input.*" keys of the input's own; and the
// centre-crosshair mode of touch play, under "touch.centreCrosshair".
namespace pf {
class KeyValueStore;
}
class vp_FPInput;

struct vp_FPInputSettings {
    static constexpr const char* kToggleCrouchKey = "input.toggleCrouch";
    static constexpr const char* kToggleRunKey = "input.toggleRun";
    static constexpr const char* kCentreCrosshairKey = "touch.centreCrosshair";

    bool toggleCrouch = false;
    bool toggleRun = false;
    bool centreCrosshair = false;

    static vp_FPInputSettings Load(pf::KeyValueStore& store);
    void Save(pf::KeyValueStore& store) const;
    void ApplyTo(vp_FPInput& input) const;
};
