/*
 * Carries the key bindings between the input map and the key-value store, reading and replacing
 * them under the same prefix.
 */
#include "app/SettingsInputMapStore.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/input/InputMap.h"
#include "platform/store/KeyValueStore.h"

SettingsInputMapStore::Entries SettingsInputMapStore::Load() const {
    return store_.StringsWithPrefix(pf::InputMap::kStorePrefix);
}

bool SettingsInputMapStore::Save(const Entries& entries) {
    if (store_.ReplaceStrings(pf::InputMap::kStorePrefix, entries)) return true;
    // The caller gets false as well.
    pf::Log::Error("input: could not save the key bindings to " + store_.Path() +
                   "; the changed bindings hold until the game ends");
    return false;
}
