#pragma once
// The held item (a stone block in the hand). Same swing as the claws, another
// strike: at the strike frame it plays the swing sound and places a stone block at
// the aimed cell, if the aimed face is within 5 units. It deals no damage. It keeps
// the claws' settings; only _Speed, SoundSwing and SoundSwingPitch take effect.
#include <cstdint>

#include "combat/MeleeWeapon.h"
#include "platform/engine/ComponentT.h"

namespace pf {
struct RaycastHit;
}

class vp_FPWeaponMyItemAttack : public pf::ComponentT<vp_FPWeaponMyItemAttack, MeleeWeapon> {
public:
    static constexpr float kPlaceRange = 5.0f;
    static constexpr uint8_t kStone = 2;

    void OnTumeAttack(float value) override;
    void ApplyDamage(const pf::RaycastHit&) {}  // the held item damages nothing
};
