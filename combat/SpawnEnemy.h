#pragma once
// Keeps a handful of enemies near the player. Every three seconds of game time it
// removes the enemies that strayed farther than `_RemoveDist` from the player or fell
// below height 0, and while it has fewer than `_LimitMaxSpawn` children it drops one
// new enemy from half `_RemoveDist` above the ground somewhere around the player.
// The live enemies are this object's children; it counts whatever children it has.
#include <glm/glm.hpp>

#include "core/MySimpleTimer.h"
#include "platform/engine/ComponentT.h"

namespace pf {
class GameObject;
}

class SpawnEnemy : public pf::ComponentT<SpawnEnemy> {
public:
    static constexpr float kPassSeconds = 3.0f;

    pf::GameObject* _enemyTemplate = nullptr;
    MySimpleTimer _MySimpleTimer;
    float _RemoveDist = 30.0f;
    int _LimitMaxSpawn = 5;

    void Start() override;
    void Update() override;

    // Three uniform whole numbers in [min, max), drawn x first, then y, then z.
    static glm::vec3 RandamVector3(int min, int max);

private:
    void Pass();
    void RemoveStrays(const glm::vec3& player);
    void Spawn(const glm::vec3& player);
};
