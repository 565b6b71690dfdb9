#pragma once
// Play in a host's world.
#include <string>

namespace pf {
class Engine;
class GameObject;
}

// Keeps the join for the first play scene; false (and the title says why) when the
// host, name or password cannot be used.
bool KeepJoinForPlay(pf::Engine& e, const std::string& host, unsigned short port, const std::string& name,
                     const std::string& password);
// In the play scene, when a join is kept: the world's object takes its cells from the
// host and the host places the player (no spawn of its own, no save slot). True then.
bool AddNetPlay(pf::Engine& e, pf::GameObject& world);
// In a host's world, the host's creatures in place of the scene's own: the enemies'
// look for the ones the host makes, and the boss with the host's health. False (and
// nothing built) when the play scene is not in a host's world.
bool BuildHostsEnemies(pf::Engine& e);
