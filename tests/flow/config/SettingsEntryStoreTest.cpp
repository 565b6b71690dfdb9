// The input map in the real settings database: under "input.bind." only, so the
// input layer's switches under "input." neither turn into buttons nor vanish when
// the map is saved; a damaged database gives the default map and says so.
#include <gtest/gtest.h>

#include "flow/config/SettingsEntryStore.h"
#include "platform/engine/Log.h"
#include "platform/input/InputMap.h"
#include "platform/input/Key.h"
#include "platform/store/KeyValueStore.h"
#include "tests/store/StoreTestDir.h"

using pf::InputBinding;
using pf::InputMap;
using pf::InputSlot;
using pf::KeyValueStore;
using Part = InputSlot::Part;

namespace {

// Two maps hold the same names and bindings when their stored forms are the same.
pf::EntryStore::Entries Stored(const InputMap& map) {
    pf::MemoryEntryStore store;
    map.SaveTo(store);
    return store.Load();
}

} // namespace

using SettingsEntryStoreTest = StoreTestDir;

TEST_F(SettingsEntryStoreTest, TheMapComesBackFromTheFileAndLeavesTheOtherInputKeysAlone) {
    InputMap map = InputMap::Defaults();
    map.Rebind({"Jump", Part::First}, InputBinding::Key(pf::Key(pf::Key::J)));
    map.Rebind({"Jump", Part::Second}, InputBinding::Pointer(2));
    map.Rebind({"Inventry", Part::Second}, InputBinding{});
    map.Rebind({"Horizontal", Part::Negative}, InputBinding::Key(pf::Key(pf::Key::Left)));
    {
        KeyValueStore kv(path);
        kv.SetInt("input.toggleCrouch", 1);
        kv.SetInt("input.toggleRun", 0);
        kv.SetString("input.layout", "left");       // a string of the input layer's, not a binding
        kv.SetString("input.bind.Gone", "X");       // a binding an earlier save left: replaced whole
        SettingsEntryStore store = SettingsEntryStore::KeyBindings(kv);
        ASSERT_TRUE(map.SaveTo(store));
        EXPECT_EQ(kv.FindString("input.bind.Jump"), "J");
        EXPECT_EQ(kv.FindString("input.bind.Jump.alt"), "Mouse 2");
        EXPECT_FALSE(kv.HasKey("input.bind.Inventry.alt"));
        EXPECT_FALSE(kv.HasKey("input.bind.Gone"));
    }
    KeyValueStore kv(path);  // opened again: what the file holds
    EXPECT_EQ(kv.FindInt("input.toggleCrouch"), std::optional<int32_t>(1));
    EXPECT_EQ(kv.FindInt("input.toggleRun"), std::optional<int32_t>(0));
    EXPECT_EQ(kv.FindString("input.layout"), "left");
    SettingsEntryStore store = SettingsEntryStore::KeyBindings(kv);
    const InputMap back = InputMap::FromStore(store);
    EXPECT_EQ(Stored(back), Stored(map));
    EXPECT_EQ(back.FindButton("toggleCrouch"), nullptr);
    EXPECT_EQ(back.FindButton("layout"), nullptr);
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(SettingsEntryStoreTest, ADamagedDatabaseGivesTheDefaultsWithAnErrorAndTakesTheNextSave) {
    WriteBytes(path, "input.bind.Jump=J\nnot a database at all\n");
    KeyValueStore kv(path);
    SettingsEntryStore store = SettingsEntryStore::KeyBindings(kv);
    InputMap map = InputMap::FromStore(store);
    EXPECT_EQ(Stored(map), Stored(InputMap::Defaults()));
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].find(path), std::string::npos) << ErrorLines()[0];

    map.Rebind({"Jump", Part::First}, InputBinding::Key(pf::Key(pf::Key::J)));
    ASSERT_TRUE(map.SaveTo(store));
    kv.Close();
    EXPECT_EQ(InputMap::FromStore(store).FindButton("Jump")->bindings[0], InputBinding::Key(pf::Key(pf::Key::J)));
}
