#include "flow/SaveSlot.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/G_GameData.h"
#include "platform/engine/Log.h"
#include "world/G_World.h"

bool SaveSlot::HasWorld(int slot) {
    if (slot == kNoSlot) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(G_GameData::SlotWorldFilePath(slot), ec);
}

bool SaveSlot::LoadWorld(int slot) {
    if (!HasWorld(slot)) return false;
    G_World* world = G_World::Ins();
    return world && world->LoadSave(true, G_GameData::SlotWorldFilePath(slot));
}

bool SaveSlot::Save(int slot) {
    if (slot == kNoSlot) {
        pf::Log::Info("save slot: none is current, so only the settings were saved");
        return false;
    }
    G_World* world = G_World::Ins();
    if (!world || !world->LoadSave(false, G_GameData::SlotWorldFilePath(slot))) {
        pf::Log::Error("save slot " + std::to_string(slot) + ": the world was not written, the slot is left as it was");
        return false;
    }
    G_GameData& data = G_GameData::Instance();
    // The settings load reads a slot's count with -1 for "absent", and the settings
    // saves of this visit (each closing of the configuration window) have written
    // that -1 back. Counting on from there would make the first save 0, which reads
    // as a new slot; a slot never saved starts from the slot defaults instead.
    if (data.saveCount() < 0) {
        data.DeleteGameSaveData(slot);
        data.GameSaveData_LoadSave(true, slot);
    }
    data.GameSaveData_LoadSave(false, slot);
    return true;
}
