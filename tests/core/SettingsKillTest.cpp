// The game's settings save killed at random moments. tests/store/StoreCrashTest
// already kills raw int, string and string-family writes of the store; this adds what
// it leaves out: a float setting, and the settings written and read back by the
// game's own settings code. Each key is its own transaction, so a kill may leave one
// save half done, but every key must hold its old value or its new one, and the load
// must log no error and move no file aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/G_GameData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/KeyValueStore.h"
#include "tests/KilledWriter.h"
#include "tests/store/StoreTestDir.h"

using pf::KeyValueStore;

namespace {

struct Settings {
    float volume;
    int slot;
};
constexpr Settings kGenerations[2] = {{0.25f, 3}, {0.8125f, 7}};
const Settings& Generation(int64_t n) { return kGenerations[n % 2]; }

class SettingsKill : public StoreTestDir {
protected:
    void SetUp() override {
        StoreTestDir::SetUp();
        pf::AudioOptions silent;
        silent.output = pf::AudioOutput::None;
        audio = std::make_unique<pf::AudioSystem>(silent);
    }
    void TearDown() override {
        audio.reset();
        StoreTestDir::TearDown();
    }

    // Saves generation n the way the game does; false if the save logged an error.
    bool Save(KeyValueStore& store, int64_t n) {
        pf::Log::Clear();
        audio->SetMasterVolume(Generation(n).volume);
        G_GameData data(store);
        data._NowSaveData = Generation(n).slot;
        data.ConfigData_LoadSave(false);
        return ErrorLines().empty();
    }

    std::unique_ptr<pf::AudioSystem> audio;
};

TEST_F(SettingsKill, EveryKeyHoldsItsOldOrItsNewValue) {
    {
        KeyValueStore store(path);
        ASSERT_TRUE(Save(store, 0));
    }
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("kill timing seed " + std::to_string(seed));
    KilledWriter writer(seed);
    std::unique_ptr<KeyValueStore> childStore;  // opened in the child, once, as the game does
    auto save = [&](int64_t n) {
        if (!childStore) childStore = std::make_unique<KeyValueStore>(path);
        return Save(*childStore, n);
    };
    int64_t inStore = 0;
    int leftJournal = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::optional<KillReport> r = writer.Round(inStore + 1, save);
        ASSERT_TRUE(r);
        leftJournal += std::filesystem::exists(path + "-journal");

        KeyValueStore store(path);
        G_GameData data(store);
        audio->SetMasterVolume(0.0f);  // neither generation's: the load must set it
        pf::Log::Clear();
        data.ConfigData_LoadSave(true);
        ASSERT_TRUE(ErrorLines().empty()) << ErrorLines()[0];
        ASSERT_TRUE(BrokenFiles().empty());
        ASSERT_TRUE(store.IsOnDisk());

        const Settings& old = Generation(r->lastDone);
        const Settings& next = Generation(r->lastBegun);
        const bool underWay = r->lastBegun > r->lastDone;
        const float volume = audio->masterVolume();
        const int slot = data._RecentSaveDataIndex;
        const bool volumeNew = underWay && volume == next.volume;
        const bool slotNew = underWay && slot == next.slot;
        EXPECT_TRUE(volume == old.volume || volumeNew) << "volume " << volume;
        EXPECT_TRUE(slot == old.slot || slotNew) << "slot " << slot;
        inStore = slotNew ? r->lastBegun : r->lastDone;
    }
    // How many kills came inside a transaction, leaving its journal for the open to play back.
    RecordProperty("kills_inside_a_transaction", leftJournal);
}

} // namespace
