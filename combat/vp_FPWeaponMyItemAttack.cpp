/*
 * Turns the strike event into a swing sound and one block placement, skipped when there is no
 * G_ModifyTerrain.
 */
#include "combat/vp_FPWeaponMyItemAttack.h"

#include "platform/engine/Log.h"
#include "world/G_ModifyTerrain.h"

void vp_FPWeaponMyItemAttack::OnTumeAttack(float) {
    PlaySwingSound();
    pf::Log::Info("ApplyDamage");
    if (G_ModifyTerrain* terrain = G_ModifyTerrain::Ins()) terrain->AddBlockCenter(kPlaceRange, kStone);
}
