#include "flow/SaveSlot.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/G_GameData.h"
#include "flow/SaveMark.h"
#include "flow/SlotPlayer.h"
#include "flow/SlotPlayerFile.h"
#include "flow/SlotPicture.h"
#include "platform/engine/AsideName.h"
#include "platform/engine/Log.h"
#include "world/G_World.h"
#include "world/WorldFile.h"

namespace fs = std::filesystem;

bool SaveSlot::HasWorld(int slot) {
    if (slot == kNoSlot) return false;
    std::error_code ec;
    return fs::is_regular_file(G_GameData::SlotWorldFileName(slot), ec);
}

bool SaveSlot::LoadWorld(int slot) {
    if (!HasWorld(slot)) return false;
    G_World* world = G_World::Ins();
    return world && world->LoadSave(true, G_GameData::SlotWorldFileName(slot));
}

std::optional<std::string> SaveSlot::KeepAside(int slot) {
    const std::string path = G_GameData::SlotWorldFileName(slot);
    const std::string target = pf::AsideName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        pf::Log::Error("save slot " + std::to_string(slot) + ": cannot move " + path + " aside: " + ec.message());
        return std::nullopt;
    }
    pf::Log::Error("save slot " + std::to_string(slot) + ": the world file could not be read; kept as " + target);
    return target;
}

std::string SaveSlot::PlainReason(int errorNumber) {
    switch (errorNumber) {
        case 0: return "The world could not be prepared for saving.";
        case EROFS:
        case EACCES:
        case EPERM: return "The data folder is read-only.";
        case ENOSPC:
        case EDQUOT: return "The disk is full.";
        case ENAMETOOLONG: return "The path of the data folder is too long.";
        case ENOTDIR:
        case ENOENT:
        case EEXIST: return "The save folder cannot be made: something else is in its place.";
        default: return std::string("The world could not be written (") + std::strerror(errorNumber) + ").";
    }
}

bool SaveSlot::Save(int slot, std::string* why) {
    if (slot == kNoSlot) {
        pf::Log::Info("save slot: none is current, so only the settings were saved");
        if (why) *why = "No save slot is being played.";
        return false;
    }
    SaveMark::SaveStarted();
    std::string reason;
    const bool saved = Write(slot, &reason);
    SaveMark::SaveFinished(saved, reason);
    if (!saved && why) *why = reason;
    return saved;
}

bool SaveSlot::Write(int slot, std::string* why) {
    G_World* world = G_World::Ins();
    int errorNumber = 0;
    const std::string path = G_GameData::SlotWorldFileName(slot);
    // The folder's own failure names the cause; the write would only find it missing.
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) {
        errorNumber = ec.value();
        pf::Log::Error("save slot folder " + fs::path(path).parent_path().string() + ": " + ec.message());
    }
    if (ec || !world || !world->SaveFile(path, &errorNumber)) {
        pf::Log::Error("save slot " + std::to_string(slot) + ": the world was not written, the slot is left as it was");
        if (why) *why = PlainReason(errorNumber);
        return false;
    }
    // The player beside the world, through the same whole write; a scene without
    // the player (a tool's, a test's) keeps only the world.
    if (std::optional<PlayerState> player = SlotPlayer::Capture(); player && !SlotPlayerFile::Write(slot, *player, &errorNumber)) {
        pf::Log::Error("save slot " + std::to_string(slot) + ": the player was not written, the slot is not counted");
        if (why) *why = PlainReason(errorNumber);
        return false;
    }
    WorldFile::RemoveStaleTemporaries(path);
    WorldFile::RemoveStaleTemporaries(SlotPlayerFile::Path(slot));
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
    SlotPicture::TakeForSlot(slot);
    return true;
}
