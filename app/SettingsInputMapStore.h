#pragma once
// The input map's stored form in the game's settings database: every entry under
// "input.bind.", read and replaced as one family, so the input layer's other keys
// under "input." (the toggle-crouch and toggle-run switches) are left alone.
#include "platform/input/InputMapStore.h"

namespace pf {
class KeyValueStore;
}

class SettingsInputMapStore : public pf::InputMapStore {
public:
    explicit SettingsInputMapStore(pf::KeyValueStore& store) : store_(store) {}

    // A database that cannot be read gives no entries (the store logs why), so the
    // map falls back to its defaults.
    Entries Load() const override;
    // One transaction; on failure the old entries stay and the log says the
    // bindings hold for this run only.
    bool Save(const Entries& entries) override;

private:
    pf::KeyValueStore& store_;
};
