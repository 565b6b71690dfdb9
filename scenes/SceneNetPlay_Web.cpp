#include "scenes/SceneNetPlay.h"

// The page has no way to a host yet: nothing is kept, and play is the slot's.
bool KeepJoinForPlay(pf::Engine&, const std::string&, unsigned short, const std::string&, const std::string&) {
    return false;
}
bool AddNetPlay(pf::Engine&, pf::GameObject&) { return false; }
bool BuildHostsEnemies(pf::Engine&) { return false; }
