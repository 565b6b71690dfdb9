// The settings and save-slot store over a real settings.db in a fresh folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/G_GameData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "tests/SuiteDataDir.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"

namespace fs = std::filesystem;
using pf::KeyValueStore;

namespace {

using Stored = std::variant<int32_t, float>;
using StoreContents = std::map<std::string, Stored>;

// Checks how G_GameData moves settings and slot bookkeeping between its fields, the audio system,
// the touch controls and the key-value store. The fixture gives each test a fresh temporary folder
// and reopens the process-wide default store there, so a test starts with no keys. Tests either
// fill the store and load, or save and compare what the store then holds. In both LoadSave calls
// true loads and false saves. Where only the file may carry a value over, Restart closes and
// reopens it between the two halves.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cubeclaw-gamedata-XXXXXX").string();
        // mkdtemp writes the real name over the six X's, so pattern has to be a writable string
        // and dir is taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        pf::Log::SetEcho(false);
        pf::Log::Clear();
        pf::Paths::SetDataDir(dir.string());
        // The default store is one object for the whole process, so it must be reopened after the
        // data directory changes. The two asserts below end the setup if it is not on the new
        // folder's file.
        KeyValueStore::Default().Reopen();
        ASSERT_EQ(KeyValueStore::Default().Path(), (dir / "settings.db").string());
        ASSERT_TRUE(KeyValueStore::Default().IsOnDisk());
        pf::AudioOptions silent;
        // The volume can be set and read without any sound output, which is all these tests need.
        silent.output = pf::AudioOutput::None;
        audio = std::make_unique<pf::AudioSystem>(silent);
    }

    void TearDown() override {
        input.reset();
        audio.reset();
        // The store is closed and the data directory pointed elsewhere before the folder under
        // them is deleted.
        KeyValueStore::Default().Close();
        suite::UseSuiteDataDir();
        pf::Log::SetEcho(true);
        std::error_code ec;
        // The error_code overload reports a failed removal through ec, where the plain one would
        // throw out of TearDown.
        fs::remove_all(dir, ec);
    }

    static KeyValueStore& store() { return KeyValueStore::Default(); }

    // Touch play on: the scene then has a touch controller.
    pf::TouchControls& WithTouch(float buttonScale) {
        // The reference returned below belongs to this input system, so it dangles once input is
        // reset or WithTouch is called again.
        input = std::make_unique<pf::InputSystem>();
        input->SetForceTouch(true);
        input->touchControls().SetButtonScale(buttonScale);
        return input->touchControls();
    }

    // The whole store, typed, to compare with what a call should have left.
    static StoreContents Contents() {
        StoreContents out;
        for (const std::string& key : store().Keys()) {
            // The variant keeps the stored type, so an int 1 does not compare equal to a float
            // 1.0: a key saved with the wrong type fails the comparison even when its number is
            // right.
            if (auto i = store().FindInt(key)) out[key] = *i;
            else if (auto f = store().FindFloat(key)) out[key] = *f;
            else ADD_FAILURE() << key << " holds neither an int nor a float";
        }
        return out;
    }

    // What a later run sees: the file closed and opened again.
    static void Restart() {
        store().Close();
        store().Reopen();
    }

    fs::path dir;
    std::unique_ptr<pf::AudioSystem> audio;
    // Null until a test calls WithTouch, which is how a test runs without touch controls.
    std::unique_ptr<pf::InputSystem> input;
};

TEST_F(GameDataTest, LoadOnAnEmptyStoreGivesEveryDefaultAndWritesNothing) {
    G_GameData data;
    // 0.9 here and 0.7 below differ from the expected defaults 0.5 and 0.1, so the checks pass
    // only if the load really sets both values.
    audio->SetMasterVolume(0.9f);
    pf::TouchControls& touch = WithTouch(0.7f);
    data.ConfigData_LoadSave(true);

    EXPECT_EQ(data.configVersion(), 1);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.5f);
    EXPECT_EQ(data._RecentSaveDataIndex, 1);
    EXPECT_EQ(data.saveCount(), -1) << "-1_saveCount is absent: the settings load default";
    EXPECT_FLOAT_EQ(touch.buttonScale(), 0.1f);
    EXPECT_TRUE(pf::Log::Contains("ConfigData Load"));
    EXPECT_TRUE(Contents().empty());
}

TEST_F(GameDataTest, LoadReadsEveryKeyOfTheCurrentSlot) {
    store().SetInt("_configVersion", 7);
    store().SetFloat("volume", 0.25f);
    store().SetInt("_RecentSaveDataIndex", 3);
    // Two slots get different counts, 9 and 5, so the value loaded tells which slot's key was
    // read.
    store().SetInt("-1_saveCount", 9);
    store().SetInt("2_saveCount", 5);
    store().SetFloat("_buttonScaleRange", 0.8f);
    pf::TouchControls& touch = WithTouch(0.5f);

    G_GameData data;
    data.ConfigData_LoadSave(true);
    EXPECT_EQ(data.configVersion(), 7);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.25f);
    EXPECT_EQ(data._RecentSaveDataIndex, 3);
    EXPECT_EQ(data.saveCount(), 9) << "no slot is current: the key of slot -1";
    EXPECT_FLOAT_EQ(touch.buttonScale(), 0.8f);

    // Only the current slot changes on the same object, and the next load must turn from
    // -1_saveCount to 2_saveCount.
    data._NowSaveData = 2;
    data.ConfigData_LoadSave(true);
    EXPECT_EQ(data.saveCount(), 5);
}

// The settings save writes exactly these keys; the volume whatever its value, full
// volume included.
TEST_F(GameDataTest, SaveWritesTheSettingsKeysAndAlwaysTheVolume) {
    struct Case {
        float volume;
        bool touch;
        int nowSaveData;
        StoreContents expected;
    };
    const Case cases[] = {
        // No slot count is written: the store held none to write back.
        {0.8f, false, -1, {{"_configVersion", 1}, {"volume", 0.8f}, {"_RecentSaveDataIndex", -1}}},
        {1.0f, false, -1, {{"_configVersion", 1}, {"volume", 1.0f}, {"_RecentSaveDataIndex", -1}}},
        {0.0f, true, 3,
         {{"_configVersion", 1}, {"volume", 0.0f}, {"_RecentSaveDataIndex", 3}, {"_buttonScaleRange", 0.3f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("volume " + std::to_string(c.volume) + (c.touch ? " with touch" : " without touch"));
        // Each case starts with an empty store and no input system, or a key left by one case
        // would show up in the whole-store comparison of the next.
        store().DeleteAll();
        input.reset();
        if (c.touch) WithTouch(0.3f);
        audio->SetMasterVolume(c.volume);
        G_GameData data;
        data._NowSaveData = c.nowSaveData;
        data.ConfigData_LoadSave(false);
        // Comparing whole maps catches an extra key as well as a missing one. The third case has
        // slot 3 current, yet no 3_saveCount may appear.
        EXPECT_EQ(Contents(), c.expected);
        EXPECT_EQ(data._RecentSaveDataIndex, c.nowSaveData) << "the current slot becomes the recent one";
        EXPECT_TRUE(pf::Log::Contains("ConfigData Save"));
    }
}

// A slot entered but never saved: the menu makes it current and loads its
// bookkeeping, play loads and saves the settings (each closing of the
// configuration window). It must still read as new after a restart, and a saved
// slot must keep its count through the same steps.
TEST_F(GameDataTest, SettingsSavesNeverMakeASlotOnlyEnteredReadAsSaved) {
    struct Case {
        const char* what;
        // An absent key and a stored 0 or -1 are separate cases: all read as new, but the save
        // must leave each exactly as it was.
        std::optional<int> storedCount;  // none: absent
        bool newAfter;
        std::optional<int> countAfter;
    };
    const Case cases[] = {
        {"never saved", std::nullopt, true, std::nullopt},
        {"saved twice", 2, false, 2},
        {"left at -1 by an older settings save", -1, true, -1},
        {"left at 0", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().DeleteAll();
        if (c.storedCount) store().SetInt("3_saveCount", *c.storedCount);
        {
            G_GameData data;
            data._NowSaveData = 3;
            // With nothing stored, a slot load puts 0 in the count and a settings load puts -1;
            // neither may reach 3_saveCount. The second load and save would pick up and repeat
            // anything the first save had wrongly written.
            data.GameSaveData_LoadSave(true, 3);
            data.ConfigData_LoadSave(true);
            data.ConfigData_LoadSave(false);
            data.ConfigData_LoadSave(true);
            data.ConfigData_LoadSave(false);
        }
        // The first G_GameData is already gone here, so the next one has only the file to go by.
        Restart();
        G_GameData next;
        EXPECT_EQ(next.IsNewData(3), c.newAfter);
        EXPECT_EQ(store().FindInt("3_saveCount"), c.countAfter);
    }
}

TEST_F(GameDataTest, FullVolumeSurvivesARestartOverAnOlderQuieterSetting) {
    audio->SetMasterVolume(0.8f);
    // Each temporary reads the volume from the audio system when it saves. Storing 0.8 first
    // matters: if the save skipped full volume, 0.8 would still be in the file and the load would
    // bring it back.
    G_GameData{}.ConfigData_LoadSave(false);
    audio->SetMasterVolume(1.0f);
    G_GameData{}.ConfigData_LoadSave(false);

    Restart();
    // 0.3 matches neither saved volume, so only the load can produce the 1.0 expected below.
    audio->SetMasterVolume(0.3f);
    G_GameData{}.ConfigData_LoadSave(true);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
}

TEST_F(GameDataTest, SettingsRoundTripThroughTheFile) {
    WithTouch(0.65f);
    audio->SetMasterVolume(0.4f);
    G_GameData saved;
    saved._NowSaveData = 2;
    // Loading the empty slot gives a count of 0 and the save after it stores 1, which is the count
    // the settings load must find after the restart.
    saved.GameSaveData_LoadSave(true, 2);
    saved.GameSaveData_LoadSave(false, 2);
    saved.ConfigData_LoadSave(false);

    Restart();
    // Both live values are moved away from the saved 0.65 and 0.4, otherwise the checks would pass
    // without any load.
    input->touchControls().SetButtonScale(0.0f);
    audio->SetMasterVolume(1.0f);
    G_GameData loaded;
    loaded._NowSaveData = 2;
    loaded.ConfigData_LoadSave(true);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.4f);
    EXPECT_FLOAT_EQ(input->touchControls().buttonScale(), 0.65f);
    EXPECT_EQ(loaded._RecentSaveDataIndex, 2);
    EXPECT_EQ(loaded.saveCount(), 1);
}

TEST_F(GameDataTest, WithoutTouchControlsTheButtonScaleKeyIsLeftAlone) {
    store().SetFloat("_buttonScaleRange", 0.6f);
    G_GameData data;
    // No input system exists in this test, so neither the load nor the save may touch the key.
    data.ConfigData_LoadSave(true);
    data.ConfigData_LoadSave(false);
    EXPECT_EQ(store().FindFloat("_buttonScaleRange"), 0.6f);
}

TEST_F(GameDataTest, WithoutAnAudioSystemTheStoredVolumeIsKept) {
    store().SetFloat("volume", 0.3f);
    audio.reset();
    G_GameData data;
    data.ConfigData_LoadSave(true);
    data.ConfigData_LoadSave(false);
    EXPECT_EQ(store().FindFloat("volume"), 0.3f);
    // One line comes from the load and one from the save.
    EXPECT_EQ(pf::Log::Count("no audio system"), 2);
    EXPECT_TRUE(store().HasKey("_configVersion")) << "the rest of the save still happens";
}

TEST_F(GameDataTest, SlotKeysAreTheNumberInDecimalThenTheSuffix) {
    struct Case {
        int slot;
        const char* saveCountKey;
        const char* dataVersionKey;
    };
    const Case cases[] = {
        {2, "2_saveCount", "2_dataVersion"},
        {-1, "-1_saveCount", "-1_dataVersion"},
        {0, "0_saveCount", "0_dataVersion"},
        {1234567, "1234567_saveCount", "1234567_dataVersion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saveCountKey);
        // Emptying the store makes the count start from 0 for each slot, so one save always gives
        // 1.
        store().DeleteAll();
        pf::Log::Clear();
        G_GameData data;
        data.GameSaveData_LoadSave(true, c.slot);
        data.GameSaveData_LoadSave(false, c.slot);
        EXPECT_EQ(Contents(), (StoreContents{{c.saveCountKey, 1}, {c.dataVersionKey, 1}}));
        const std::string slot = std::to_string(c.slot);
        EXPECT_TRUE(pf::Log::Contains("GameData " + slot + " Load"));
        EXPECT_TRUE(pf::Log::Contains("GameData " + slot + " Save"));
    }
}

TEST_F(GameDataTest, SlotLoadReadsItsBookkeepingAndSaveCountsOneMore) {
    G_GameData data;
    data.GameSaveData_LoadSave(true, 5);
    EXPECT_EQ(data.dataVersion(), 1);
    EXPECT_EQ(data.saveCount(), 0) << "the slot load default, unlike the settings load's -1";

    store().SetInt("5_saveCount", 4);
    store().SetInt("5_dataVersion", 3);
    data.GameSaveData_LoadSave(true, 5);
    EXPECT_EQ(data.dataVersion(), 3);
    EXPECT_EQ(data.saveCount(), 4);
    // The save stores the loaded count plus one, 4 + 1 = 5, and writes the version back unchanged
    // at 3.
    data.GameSaveData_LoadSave(false, 5);
    EXPECT_EQ(store().FindInt("5_saveCount"), 5);
    EXPECT_EQ(store().FindInt("5_dataVersion"), 3);
}

TEST_F(GameDataTest, ASlotIsNewUntilSavedAndAgainOnceDeleted) {
    G_GameData data;
    EXPECT_TRUE(data.IsNewData(4));
    data.GameSaveData_LoadSave(true, 4);
    data.GameSaveData_LoadSave(false, 4);
    EXPECT_FALSE(data.IsNewData(4));
    store().SetInt("6_saveCount", 0);
    EXPECT_TRUE(data.IsNewData(6)) << "a count of 0 is new like an absent one";
    store().SetInt("6_saveCount", -1);
    EXPECT_TRUE(data.IsNewData(6)) << "no count of saves is new";

    // Deleting slot 4 leaves the settings and every other slot.
    audio->SetMasterVolume(0.7f);
    // The settings and slot 7 are saved so that the deletion has neighbours it could damage.
    data.ConfigData_LoadSave(false);
    data.GameSaveData_LoadSave(false, 7);
    // The snapshot less slot 4's two keys is exactly what must remain, including the 6_saveCount
    // of -1 set above.
    StoreContents before = Contents();
    data.DeleteGameSaveData(4);
    EXPECT_TRUE(data.IsNewData(4));
    before.erase("4_saveCount");
    before.erase("4_dataVersion");
    EXPECT_EQ(Contents(), before);
}

TEST_F(GameDataTest, SlotWorldFileLivesInTheSlotsFolderAndGoesWithTheSlot) {
    EXPECT_EQ(fs::path(G_GameData::SlotWorldFileName(2)), dir / "slot2" / "world.dat");
    EXPECT_FALSE(fs::exists(dir / "slot2")) << "asking makes nothing";
    EXPECT_EQ(fs::path(G_GameData::SlotWorldFileName(-1)), dir / "slot-1" / "world.dat");

    G_GameData data;
    for (int slot : {2, 3}) {
        // Asking for the file name creates no folder and ofstream cannot create one, so the test
        // makes it first.
        fs::create_directories(dir / ("slot" + std::to_string(slot)));
        std::ofstream(G_GameData::SlotWorldFileName(slot)) << "world";
        data.GameSaveData_LoadSave(false, slot);
    }
    std::ofstream(dir / "slot3" / "notes.txt") << "not the slot's";
    // Slot 2 was played alone and hosted: its player and the host's players go with it.
    std::ofstream(dir / "slot2" / "player.dat") << "place";
    std::ofstream(dir / "slot2" / "players.dat") << "places by name";

    // Removes the three files in the slot's folder and its two keys; the folder goes because
    // nothing is left in it.
    EXPECT_TRUE(data.DeleteSlot(2));
    EXPECT_FALSE(fs::exists(dir / "slot2")) << "an emptied folder goes too";
    EXPECT_FALSE(store().HasKey("2_saveCount"));
    EXPECT_FALSE(store().HasKey("2_dataVersion"));
    EXPECT_TRUE(fs::exists(dir / "slot3" / "world.dat")) << "other slots keep their world";
    EXPECT_TRUE(store().HasKey("3_saveCount"));

    EXPECT_TRUE(data.DeleteSlot(3));
    EXPECT_FALSE(fs::exists(dir / "slot3" / "world.dat"));
    EXPECT_TRUE(fs::exists(dir / "slot3" / "notes.txt")) << "only what the slot writes is removed";
    // Having nothing to delete counts as success, not as a failure.
    EXPECT_TRUE(data.DeleteSlot(8)) << "a slot with nothing stored";
}

TEST_F(GameDataTest, TheInstanceWorksOnTheSettingsStoreOfTheDataDirectory) {
    G_GameData& data = G_GameData::Instance();
    EXPECT_EQ(&G_GameData::Instance(), &data);
    // The instance outlives each test, so loading slot 9 first resets its count to 0 whatever it
    // held before; the save then stores 1.
    data.GameSaveData_LoadSave(true, 9);
    data.GameSaveData_LoadSave(false, 9);
    Restart();
    EXPECT_EQ(store().FindInt("9_saveCount"), 1);
    data.GameSaveData_LoadSave(true, 9);
    EXPECT_EQ(data.saveCount(), 1);
}

} // namespace
