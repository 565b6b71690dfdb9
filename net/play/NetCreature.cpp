/*
 * Passes hits on a host's creature to NetPlay and shows its death when told to.
 */
#include "net/play/NetCreature.h"

#include "net/play/NetPlay.h"
#include "combat/Boss000AI.h"
#include "platform/engine/Engine.h"
#include "sound/G_SoundManager.h"

namespace net {

void NetCreature::Damage(float) {
    if (!isActiveAndEnabled() || creatureId == 0 || !Alive()) return;
    if (NetPlay* play = pf::Engine::Get().FindObjectOfType<NetPlay>()) play->HitCreature(creatureId);
}


void NetCreature::Fall() {
    if (!isActiveAndEnabled()) return;
    if (G_SoundManager* sound = G_SoundManager::TryIns()) sound->PlaySE(Boss000AI::kDeathSound);
    // Called by its class name, because this class's own Die does nothing.
    pf::FPDamageHandler::Die();
}

} // namespace net
