#pragma once
// The player's view comfort: field of view, mouse sensitivity and inverted look.
// Kept in the settings store under "camera.*" keys of this package's own, so they
// travel with the camera rather than with any one game's settings.
#include "platform/fps/FPCamera.h"

namespace pf {

class KeyValueStore;

struct FPCameraSettings {
    static constexpr float kMinFieldOfView = 60.0f;
    static constexpr float kMaxFieldOfView = 110.0f;
    static constexpr float kMinSensitivity = 0.5f;
    static constexpr float kMaxSensitivity = 20.0f;
    static constexpr const char* kFieldOfViewKey = "camera.fov";
    static constexpr const char* kSensitivityKey = "camera.sensitivity";
    static constexpr const char* kInvertYKey = "camera.invertY";

    float fieldOfView = 60.0f;  // degrees, vertical
    float sensitivity = 5.0f;   // degrees per unit of the mouse axes, both axes
    bool invertY = false;

    // Values out of range (a hand-edited store, an older build) are pulled into it.
    FPCameraSettings Clamped() const;

    static FPCameraSettings Load(KeyValueStore& store);
    void Save(KeyValueStore& store) const;
    void ApplyTo(FPCamera& camera) const;
};

} // namespace pf
