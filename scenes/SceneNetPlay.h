#pragma once
// Play in a host's world.
#include <string>

#include "flow/PlayTogetherWindow.h"

namespace pf {
class Engine;
class GameObject;
}

// Keeps the join for the first play scene; false (and the title says why) when the
// host, name or password cannot be used.
bool KeepJoinForPlay(pf::Engine& e, const std::string& host, unsigned short port, const std::string& name,
                     const std::string& password);
// The title's join: kept as the command line's is, for the play scene it goes into;
// false with `why` where this build cannot join.
bool JoinFromTitle(pf::Engine& e, const JoinChoice& choice, std::string* why);
// The title's host: this game starts hosting slot `slot` beside itself on
// choice.port and joins it under choice.name; false with `why` when it cannot.
bool HostFromTitle(pf::Engine& e, int slot, const JoinChoice& choice, std::string* why);
// In the play scene, when a join is kept: the world's object takes its cells from the
// host and the host places the player (no spawn of its own, no save slot). True then.
bool AddNetPlay(pf::Engine& e, pf::GameObject& world);
// In a host's world, the host's creatures in place of the scene's own: the enemies'
// look for the ones the host makes, and the boss with the host's health. False (and
// nothing built) when the play scene is not in a host's world.
bool BuildHostsEnemies(pf::Engine& e);
