/*
 * Keeps the model's renderers in step with the wielded flag, applying it once on waking and again
 * at each Wield.
 */
#include "platform/fps/FPWeapon.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace pf {

void FPWeapon::Awake() { SetRenderersDrawn(wielded_); }

void FPWeapon::Wield(bool wield) {
    wielded_ = wield;
    SetRenderersDrawn(wield);
}

// Leaves wielded_ alone, so a wielded weapon can be hidden.
void FPWeapon::SetRenderersDrawn(bool drawn) {
    drawn_ = drawn;
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) r->visible = drawn;
}

} // namespace pf
