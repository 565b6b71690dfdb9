#pragma once
// The play scene's enemies: the small hopping cube creature that the spawner keeps
// around the player, the spawner itself, and the boss in the iron shrine.
#include <glm/glm.hpp>

namespace pf {
class Engine;
class GameObject;
} // namespace pf

// Layer of the colliders the claws hit on enemies; the creatures' own motors pass
// through it, so a creature never stands on its own hit box.
inline constexpr int kEnemyHitLayer = 11;

// The enemy template (not in the scene); its meat comes in copies of `drop`.
pf::GameObject* MakeEnemyTemplate(pf::Engine& engine, pf::GameObject* drop);
// The spawner "EnemySpawner" with its enemy template.
pf::GameObject* BuildEnemySpawner(pf::Engine& engine, pf::GameObject* enemyTemplate);
// The boss standing at `floor`; returns the object with its health ("Boss000").
// A boss of a host's world (`shown`) has no mind or health of its own here: it does
// not aim or fire, and whoever builds it gives it the host's health.
pf::GameObject* BuildBoss(pf::Engine& engine, glm::vec3 floor, bool shown = false);
// Where the boss stands in every new world: the iron floor of the shrine.
glm::vec3 BossFloor();
// What the boss leaves where it falls.
pf::GameObject* MakeBossBurst(pf::Engine& engine);
// The hopping creature's look and hit box alone, for the creatures a host runs.
pf::GameObject* MakeShownEnemyTemplate(pf::Engine& engine);
// All of the above, the boss on the floor of the iron shrine that every new world
// has, plus the fall-back respawn on the player. Call it after the player is built.
void BuildEnemies(pf::Engine& engine);
