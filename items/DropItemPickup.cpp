#include "items/DropItemPickup.h"

#include <string>

#include <glm/geometric.hpp>

#include "items/G_PlyaerData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/FPPause.h"
#include "sound/G_SoundManager.h"

G_PlyaerData* DropItemPickup::Player() {
    // Asked every frame by every drop: looked up quietly, and again only once gone.
    if (!player_) player_ = pf::Engine::Get().FindObjectOfType<G_PlyaerData>();
    return player_.get();
}

void DropItemPickup::Update() {
    if (pf::FPPause::Get() || !_dropItem) return;
    G_PlyaerData* player = Player();
    if (!player) return;
    float d = glm::distance(player->transform().position(), transform().position());
    if (!(d < _PickupDistance) || !player->HasRoomFor(*_dropItem)) return;

    // A scene without the sound manager (tests, tools) picks up in silence.
    if (G_SoundManager* sound = G_SoundManager::TryIns()) sound->PlaySE(kPickupSound);
    int id = _dropItem->_id;
    if (!player->AddItem(_dropItem)) return;
    pf::Log::Info("dropImteID:" + std::to_string(id));
    pf::Engine::Get().Destroy(gameObject());
}
