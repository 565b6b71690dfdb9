#pragma once
// The game's settings (master volume, on-screen button scale, the slot used last)
// and the bookkeeping of the numbered save slots, kept in the persistent key-value
// store. One object for the whole run, so its fields carry over between scenes.
//
// Keys, all written and read here only:
//   "_configVersion"      int    settings record version          (load default 1)
//   "volume"              float  master listener volume           (load default 0.5)
//   "_RecentSaveDataIndex" int   the slot used last               (load default 1)
//   "_buttonScaleRange"   float  touch button scale, only with touch controls (0.1)
//   "<n>_saveCount"       int    saves of slot n (settings load -1, slot load 0);
//                                written by a settings save only when already there
//   "<n>_dataVersion"     int    data version of slot n           (load default 1)
// where <n> is the slot number in decimal, a minus sign included ("-1_saveCount").
//
// Each slot also owns a folder "slot<n>" in the data directory holding its world
// file; DeleteSlot removes both the keys and that file.
#include <string>
#include <string_view>

#include "core/Singleton.h"

namespace pf {
class KeyValueStore;
class TouchControls;
}

class G_GameData : public Singleton<G_GameData> {
public:
    static constexpr std::string_view kConfigVersionKey = "_configVersion";
    static constexpr std::string_view kVolumeKey = "volume";
    static constexpr std::string_view kRecentSaveDataIndexKey = "_RecentSaveDataIndex";
    static constexpr std::string_view kButtonScaleKey = "_buttonScaleRange";
    static constexpr std::string_view kSaveCountSuffix = "_saveCount";
    static constexpr std::string_view kDataVersionSuffix = "_dataVersion";

    static constexpr float kDefaultVolume = 0.5f;
    static constexpr float kDefaultButtonScale = 0.1f;

    // On the game's settings store (KeyValueStore::Default()).
    G_GameData();
    // On a store of the caller's, which must outlive this object (tests, tools).
    explicit G_GameData(pf::KeyValueStore& store);

    int _RecentSaveDataIndex = 1;  // the slot menu preselects it
    int _NowSaveData = -1;         // the current slot; -1: none

    // Settings: load (true) or save (false) the config keys, the master volume and,
    // when the scene has touch controls, their button scale.
    void ConfigData_LoadSave(bool bLoad);
    // One slot's bookkeeping: load reads its data version and save count, save
    // counts one more save and writes both.
    void GameSaveData_LoadSave(bool bLoad, int dataIdx);
    // True while the slot has never been saved: its save count is absent or not a
    // count of saves (0 or less).
    bool IsNewData(int dataIdx);
    // Removes the slot's two keys; settings stay.
    void DeleteGameSaveData(int dataIdx);

    // The slot's world file, "<data dir>/slot<n>/world.dat". Makes nothing: the save
    // makes the folder when it writes the file.
    static std::string SlotWorldFileName(int dataIdx);
    // The small picture of the slot's world taken at its last save,
    // "<data dir>/slot<n>/picture.png"; makes nothing.
    static std::string SlotPictureFileName(int dataIdx);
    // Forgets the slot entirely: its keys, its world file and its picture. False (logged) when
    // the file is there but cannot be removed.
    bool DeleteSlot(int dataIdx);

    // "<n><suffix>", the per-slot key.
    static std::string SlotKey(int dataIdx, std::string_view suffix);

    int configVersion() const { return _configVersion; }
    int dataVersion() const { return _dataVersion; }
    int saveCount() const { return _saveCount; }

private:
    pf::KeyValueStore& store_;
    int _configVersion = 1;
    int _dataVersion = 1;
    int _saveCount = -1;
    // The last load found no touch controls. Touch play can become possible later
    // (a touch screen plugged in); a save must then not write those controls'
    // default over the player's stored scale, so it loads the scale first.
    bool scaleMissed_ = false;

    void LoadButtonScale(pf::TouchControls& touch);
};
