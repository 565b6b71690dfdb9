/*
 * Copies the player between the live scene and a PlayerState. Capture reads position, view and
 * inventory; ApplyInventoryAndView writes back the last two and leaves the feet to others. Both
 * look the player up on each call, so no pointer outlives a scene. Inventory positions carry
 * meaning: entry i of the state is slot i of the player.
 */
#include "flow/SlotPlayer.h"

#include "items/G_PlyaerData.h"
#include "items/GUIItemSells.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/fps/FPCamera.h"
#include "world/G_MapData.h"
#include "world/ItemEmpty.h"
#include "world/ItemNiku.h"

namespace {

G_PlyaerData* Player() { return pf::Engine::Get().FindObjectOfType<G_PlyaerData>(); }

pf::FPCamera* Camera(G_PlyaerData& player) { return player.gameObject()->GetComponentInChildren<pf::FPCamera>(); }

// An item of that kind and count; null for an id without a kind (logged).
std::shared_ptr<ItemBase> MakeItem(const PlayerState::Slot& slot) {
    std::shared_ptr<ItemBase> item;
    // ItemNiku is made directly, so it needs no G_MapData; other ids yield null when there is
    // none.
    if (slot.id == ItemNiku::kId) item = std::make_shared<ItemNiku>();
    else if (const G_MapData* kinds = G_MapData::Ins()) item = kinds->createItemFromID(slot.id);
    if (item) item->_Count = slot.count;
    return item;
}

} // namespace

std::optional<PlayerState> SlotPlayer::Capture() {
    G_PlyaerData* player = Player();
    // An inventory with no slots at all counts as no player: its file would hold no slot lines,
    // and Decode demands the full count.
    if (!player || player->_inventry.empty()) return std::nullopt;
    PlayerState s;
    s.feet = player->transform().position();
    if (pf::FPCamera* camera = Camera(*player)) {
        s.yaw = camera->Yaw();
        s.pitch = camera->Pitch;
    }
    for (const std::shared_ptr<ItemBase>& item : player->_inventry) {
        const bool free = !item || ItemEmpty::IsEmpty(item.get());
        // Free slots are stored too, as id 0 and count 0, so that the items after them keep their
        // index.
        s.inventory.push_back(free ? PlayerState::Slot{} : PlayerState::Slot{item->_id, item->_Count});
    }
    return s;
}

void SlotPlayer::ApplyInventoryAndView(const PlayerState& s) {
    G_PlyaerData* player = Player();
    if (!player) return;
    // Resetting to the full slot count first clears whatever the player started with; slots
    // skipped below then stay free.
    player->_inventry.assign(G_PlyaerData::kSlotCount, ItemEmpty::Instance());
    for (size_t i = 0; i < s.inventory.size() && i < player->_inventry.size(); ++i) {
        const PlayerState::Slot& slot = s.inventory[i];
        // A kind without a positive count is also free: id 5 with count 0 makes no item.
        if (slot.id == 0 || slot.count <= 0) continue;
        if (std::shared_ptr<ItemBase> item = MakeItem(slot)) player->_inventry[i] = std::move(item);
        else pf::Log::Error("save slot: inventory slot " + std::to_string(i) + " held an unknown item, left free");
    }
    // Comes after the loop so that the display is built from the restored items.
    if (GUIItemSells* sells = GUIItemSells::Ins()) sells->UpdateGUIFromInventoryData();
    if (pf::FPCamera* camera = Camera(*player)) {
        camera->SetYaw(s.yaw);
        camera->Pitch = s.pitch;
        camera->ApplyRotation();
    }
}
