/*
 * Carries the view settings between the store and a camera. Loading, saving and applying all pass
 * through Clamped, so neither the store nor the camera receives a number outside the limits from
 * here.
 */
#include "platform/fps/FPCameraSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/store/KeyValueStore.h"

namespace pf {

namespace {

float ClampOr(float v, float lo, float hi, float fallback) {
    // NaN compares false with both bounds and would slip through clamp, so it takes the fallback,
    // as do infinities.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

} // namespace

FPCameraSettings FPCameraSettings::Clamped() const {
    const FPCameraSettings defaults;
    FPCameraSettings s = *this;
    s.fieldOfView = ClampOr(fieldOfView, kMinFieldOfView, kMaxFieldOfView, defaults.fieldOfView);
    s.sensitivity = ClampOr(sensitivity, kMinSensitivity, kMaxSensitivity, defaults.sensitivity);
    return s;
}

FPCameraSettings FPCameraSettings::Load(KeyValueStore& store) {
    FPCameraSettings s;
    s.fieldOfView = store.GetNumber(kFieldOfViewKey, s.fieldOfView);
    s.sensitivity = store.GetNumber(kSensitivityKey, s.sensitivity);
    s.invertY = store.GetInt(kInvertYKey, s.invertY ? 1 : 0) != 0;
    return s.Clamped();
}

void FPCameraSettings::Save(KeyValueStore& store) const {
    const FPCameraSettings s = Clamped();
    store.SetFloat(kFieldOfViewKey, s.fieldOfView);
    store.SetFloat(kSensitivityKey, s.sensitivity);
    store.SetInt(kInvertYKey, s.invertY ? 1 : 0);
}

void FPCameraSettings::ApplyTo(FPCamera& camera) const {
    const FPCameraSettings s = Clamped();
    // The lens isn't touched here: the camera's own Update eases it to the new width.
    camera.RenderingFieldOfView = s.fieldOfView;
    camera.MouseSensitivity = {s.sensitivity, s.sensitivity};
    camera.InvertY = s.invertY;
}

} // namespace pf
