#include "core/G_GameData.h"

#include <filesystem>
#include <system_error>

#include "core/SceneTouchController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/DataSync.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/input/TouchControls.h"
#include "platform/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// The master volume is the audio system's listener gain. A run without any audio
// system (not even a silent one) has no volume to load or save; saying so once per
// call is enough, and the stored value is left alone.
pf::AudioSystem* MasterVolumeOwner() {
    pf::AudioSystem* audio = pf::AudioSystem::Current();
    if (!audio) pf::Log::Error("ConfigData: no audio system; master volume left as it is");
    return audio;
}

std::string SlotFolder(int dataIdx) { return pf::Paths::Join(pf::Paths::DataDir(), "slot" + std::to_string(dataIdx)); }

} // namespace

G_GameData::G_GameData() : store_(pf::KeyValueStore::Default()) {}

G_GameData::G_GameData(pf::KeyValueStore& store) : store_(store) {}

std::string G_GameData::SlotKey(int dataIdx, std::string_view suffix) {
    return std::to_string(dataIdx) + std::string(suffix);
}

void G_GameData::ConfigData_LoadSave(bool bLoad) {
    pf::TouchControls* touch = SceneTouchController();
    const std::string nowSaveCountKey = SlotKey(_NowSaveData, kSaveCountSuffix);
    if (bLoad) {
        pf::Log::Info("ConfigData Load");
        _configVersion = store_.GetInt(kConfigVersionKey, 1);
        const float volume = store_.GetNumber(kVolumeKey, kDefaultVolume);
        if (pf::AudioSystem* audio = MasterVolumeOwner()) audio->SetMasterVolume(volume);
        _RecentSaveDataIndex = store_.GetInt(kRecentSaveDataIndexKey, 1);
        _saveCount = store_.GetInt(nowSaveCountKey, -1);
        if (touch) LoadButtonScale(*touch);
        scaleMissed_ = !touch;
        return;
    }
    pf::Log::Info("ConfigData Save");
    _RecentSaveDataIndex = _NowSaveData;
    store_.SetInt(kConfigVersionKey, _configVersion);
    // Written whatever its value: skipping full volume would bring back an older,
    // quieter setting after a restart.
    if (pf::AudioSystem* audio = MasterVolumeOwner()) store_.SetFloat(kVolumeKey, audio->masterVolume());
    store_.SetInt(kRecentSaveDataIndexKey, _RecentSaveDataIndex);
    // Only a count the store already holds is written back. The settings load reads
    // an absent count as -1; writing that -1 would give a slot that was entered but
    // never saved a count of its own, and it would no longer read as new.
    if (store_.HasKey(nowSaveCountKey)) store_.SetInt(nowSaveCountKey, _saveCount);
    if (touch && scaleMissed_) LoadButtonScale(*touch);
    if (touch) store_.SetFloat(kButtonScaleKey, touch->buttonScale());
}

void G_GameData::LoadButtonScale(pf::TouchControls& touch) {
    touch.SetButtonScale(store_.GetNumber(kButtonScaleKey, kDefaultButtonScale));
    scaleMissed_ = false;
}

void G_GameData::GameSaveData_LoadSave(bool bLoad, int dataIdx) {
    const std::string slot = std::to_string(dataIdx);
    if (bLoad) {
        pf::Log::Info("GameData " + slot + " Load");
        _dataVersion = store_.GetInt(SlotKey(dataIdx, kDataVersionSuffix), 1);
        _saveCount = store_.GetInt(SlotKey(dataIdx, kSaveCountSuffix), 0);
        return;
    }
    pf::Log::Info("GameData " + slot + " Save");
    _saveCount += 1;
    store_.SetInt(SlotKey(dataIdx, kDataVersionSuffix), _dataVersion);
    store_.SetInt(SlotKey(dataIdx, kSaveCountSuffix), _saveCount);
}

bool G_GameData::IsNewData(int dataIdx) {
    // A slot save always leaves a count of 1 or more. Anything else (absent, 0, or
    // the -1 that older settings saves wrote for a slot only entered) is no save.
    return store_.GetInt(SlotKey(dataIdx, kSaveCountSuffix), 0) <= 0;
}

void G_GameData::DeleteGameSaveData(int dataIdx) {
    store_.DeleteKey(SlotKey(dataIdx, kDataVersionSuffix));
    store_.DeleteKey(SlotKey(dataIdx, kSaveCountSuffix));
}

std::string G_GameData::SlotWorldFileName(int dataIdx) { return pf::Paths::Join(SlotFolder(dataIdx), "world.dat"); }

std::string G_GameData::SlotPictureFileName(int dataIdx) {
    return pf::Paths::Join(SlotFolder(dataIdx), "picture.png");
}

bool G_GameData::DeleteSlot(int dataIdx) {
    DeleteGameSaveData(dataIdx);
    // Only what the slot itself writes goes: its world and player files, a temporary
    // left by an interrupted write, then the folder if nothing else is in it.
    const fs::path folder = SlotFolder(dataIdx);
    const fs::path world = folder / "world.dat";
    std::error_code ec;
    fs::remove(world, ec);
    if (ec) {
        pf::Log::Error("save slot " + std::to_string(dataIdx) + ": cannot remove " + world.string() + ": " +
                       ec.message());
        return false;
    }
    // What is kept beside the world goes with it: the player, the players of the
    // slot when this game hosted it (they would come back in a new world where they
    // stood in the old), and the picture (which would only mislead). Each write has a
    // temporary of its own ("world.dat.tmp-XXXXXX"; older games used "world.dat.tmp").
    constexpr const char* kSlotFiles[] = {"world.dat", "player.dat", "players.dat", "picture.png"};
    for (const char* file : kSlotFiles) fs::remove(folder / file, ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        for (const char* file : kSlotFiles)
            if (name.starts_with(std::string(file) + ".tmp")) fs::remove(entry.path(), ec);
    }
    if (fs::is_empty(folder, ec)) fs::remove(folder, ec);
    pf::DataSync::Flush();
    return true;
}
