#pragma once
// The claws. Each frame the attack intent goes to the swing animation; at the strike
// frame of every swing (OnTumeAttack) the claws play a swing sound and, ImpactTime
// later, sweep a sphere along the camera's aim: what it hits gets impact effects, the
// named message "Damage" and, if it is a loose body, a push.
#include <cstdint>

#include "combat/MeleeWeapon.h"
#include "platform/engine/ComponentT.h"

namespace pf {
struct RaycastHit;
}

class vp_FPWeaponMyTumeAttack : public pf::ComponentT<vp_FPWeaponMyTumeAttack, MeleeWeapon> {
public:
    // Every layer but ignore-raycast (2), water (4), ignore-bullets (24), pickups (26),
    // triggers (27), debris (29) and the local player (30).
    static constexpr uint32_t kDamageMask = 0x92FFFFEBu;

    void OnTumeAttack(float value) override;
    void SpawnImpactFX(const pf::RaycastHit& hit);
    void ApplyDamage(const pf::RaycastHit& hit);

    int hitTests() const { return hitTests_; }

private:
    void HitTest();
    int hitTests_ = 0;
};
