#pragma once
// What both melee weapons do every frame: hand the attack intent to the weapon's
// animation. During a weapon switch, or with the weapon put away, the animation's
// "attack" flag keeps the value it had.
#include "platform/fps/FPAnimator.h"
#include "platform/fps/FPEventBus.h"
#include "platform/fps/FPWeapon.h"

inline void PassAttackIntent(pf::FPEventBus* bus, pf::FPWeapon* weapon, pf::FPAnimator* animator, float speed) {
    if ((bus && bus->SetWeapon.Active()) || !weapon) return;
    if (!weapon->Wielded() || !weapon->RenderersDrawn() || !animator) return;
    animator->speed = speed;
    animator->SetBool("attack", bus && bus->Attack.Active());
}
