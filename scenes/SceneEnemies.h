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
pf::GameObject* BuildBoss(pf::Engine& engine, glm::vec3 floor);
// All of the above, the boss on the floor of the iron shrine that every new world
// has, plus the fall-back respawn on the player. Call it after the player is built.
void BuildEnemies(pf::Engine& engine);
