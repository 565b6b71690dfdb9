#include "flow/SlotWorldLoader.h"

#include <string>

#include "core/G_GameData.h"
#include "flow/SaveSlot.h"
#include "platform/engine/Log.h"

void SlotWorldLoader::Start() {
    const int slot = G_GameData::Instance()._NowSaveData;
    if (slot == SaveSlot::kNoSlot) return;
    if (!SaveSlot::HasWorld(slot)) {
        pf::Log::Info("save slot " + std::to_string(slot) + ": new world");
        return;
    }
    SaveSlot::LoadWorld(slot);
}
