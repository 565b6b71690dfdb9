/*
 * Carries three on/off options between the key-value store, which holds each as an int, and a live
 * vp_FPInput.
 */
#include "control/vp_FPInputSettings.h"

#include "control/vp_FPInput.h"
#include "platform/store/KeyValueStore.h"

vp_FPInputSettings vp_FPInputSettings::Load(pf::KeyValueStore& store) {
    vp_FPInputSettings s;
    // An absent key reads as 0, so its option stays off; any nonzero number, 2 as well as 1, turns
    // it on.
    s.toggleCrouch = store.GetInt(kToggleCrouchKey, 0) != 0;
    s.toggleRun = store.GetInt(kToggleRunKey, 0) != 0;
    s.centreCrosshair = store.GetInt(kCentreCrosshairKey, 0) != 0;
    return s;
}

void vp_FPInputSettings::Save(pf::KeyValueStore& store) const {
    store.SetInt(kToggleCrouchKey, toggleCrouch ? 1 : 0);
    store.SetInt(kToggleRunKey, toggleRun ? 1 : 0);
    store.SetInt(kCentreCrosshairKey, centreCrosshair ? 1 : 0);
}

void vp_FPInputSettings::ApplyTo(vp_FPInput& input) const {
    input.SetToggleCrouch(toggleCrouch);
    input.SetToggleRun(toggleRun);
    input.SetCentreCrosshair(centreCrosshair);
}
