#include "combat/PlayerHurtSound.h"

#include "platform/engine/Engine.h"
#include "platform/fps/FPPlayerDamageHandler.h"
#include "sound/G_SoundManager.h"

bool PlayerHurtSound::OnMessage(std::string_view name, const pf::MessageArg& arg) {
    if (name != "Damage") return false;
    float amount = 0.0f;
    if (!pf::MessageFloat(arg, &amount) || !(amount > 0.0f)) return false;
    // The handler comes first on the player, so it has taken this hit already.
    const pf::FPPlayerDamageHandler* health = GetComponent<pf::FPPlayerDamageHandler>();
    if (!health || !health->isActiveAndEnabled() || !health->Alive()) return false;
    if (G_SoundManager* sound = G_SoundManager::TryIns()) sound->PlaySE(kHurtSound);
    return false;
}
