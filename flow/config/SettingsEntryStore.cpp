/*
 * Binds the general entry store interface to one key prefix of the settings database, so the input
 * map and the touch controls can load and save without knowing the database or their prefix.
 */
#include "flow/config/SettingsEntryStore.h"

#include "platform/engine/Log.h"
#include "platform/input/InputMap.h"
#include "platform/input/TouchControls.h"
#include "platform/store/KeyValueStore.h"

SettingsEntryStore SettingsEntryStore::KeyBindings(pf::KeyValueStore& store) {
    return {store, std::string(pf::InputMap::kStorePrefix), "the key bindings"};
}

SettingsEntryStore SettingsEntryStore::TouchLayout(pf::KeyValueStore& store) {
    return {store, std::string(pf::TouchControls::kLayoutPrefix), "the touch layout"};
}

SettingsEntryStore::Entries SettingsEntryStore::Load() const { return store_.StringsWithPrefix(prefix_); }

bool SettingsEntryStore::Save(const Entries& entries) {
    if (store_.ReplaceStrings(prefix_, entries)) return true;
    // A failed save is logged and returned as false, not thrown, so the caller can carry on with
    // its changed values.
    pf::Log::Error("settings: could not save " + what_ + " to " + store_.Path() +
                   "; the change holds until the game ends");
    return false;
}
