#pragma once
// One family of entries (every string key under a prefix, such as "input.bind." or
// "touch.layout.") in the game's settings database, read and replaced as a whole,
// so the other keys that share the first part of the prefix ("input.toggleRun")
// are left alone.
#include <string>

#include "platform/input/EntryStore.h"

namespace pf {
class KeyValueStore;
}

class SettingsEntryStore : public pf::EntryStore {
public:
    // `what` names the family in the log ("the key bindings").
    SettingsEntryStore(pf::KeyValueStore& store, std::string prefix, std::string what)
        : store_(store), prefix_(std::move(prefix)), what_(std::move(what)) {}
    // The input map's bindings ("input.bind.") and the on-screen layout ("touch.layout.").
    static SettingsEntryStore KeyBindings(pf::KeyValueStore& store);
    static SettingsEntryStore TouchLayout(pf::KeyValueStore& store);

    // A database that cannot be read gives no entries (the store logs why), so the
    // family falls back to its defaults.
    Entries Load() const override;
    // One transaction: the old entries or the new ones, never a mix. On failure the
    // old entries stay and the log says the change holds for this run only.
    bool Save(const Entries& entries) override;

private:
    pf::KeyValueStore& store_;
    std::string prefix_;
    std::string what_;
};
