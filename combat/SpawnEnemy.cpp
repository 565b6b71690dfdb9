#include "combat/SpawnEnemy.h"

#include <algorithm>

#include "items/G_PlyaerData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/FPPause.h"
#include "world/G_World.h"

void SpawnEnemy::Start() { _MySimpleTimer = MySimpleTimer(); }

void SpawnEnemy::Update() {
    if (pf::FPPause::Get()) return;
    _MySimpleTimer.Update();
    if (!(_MySimpleTimer._time > kPassSeconds)) return;
    _MySimpleTimer.Reset();  // the overshoot is dropped
    Pass();
}

glm::vec3 SpawnEnemy::RandamVector3(int min, int max) {
    // Separate statements: the draws must come in x, y, z order.
    const int x = pf::Random::Range(min, max);
    const int y = pf::Random::Range(min, max);
    const int z = pf::Random::Range(min, max);
    return glm::vec3(float(x), float(y), float(z));
}

void SpawnEnemy::Pass() {
    G_PlyaerData* player = G_PlyaerData::Ins();
    if (!player) return;  // Ins has logged that there is none
    const glm::vec3 p = player->transform().position();
    RemoveStrays(p);
    // Children removed just now are still children until the frame ends, and count.
    if (transform().childCount() >= _LimitMaxSpawn) return;
    Spawn(p);
}

void SpawnEnemy::RemoveStrays(const glm::vec3& player) {
    pf::Engine& engine = pf::Engine::Get();
    for (int i = transform().childCount() - 1; i >= 0; --i) {
        pf::GameObject* child = transform().GetChild(i)->gameObject();
        const glm::vec3 at = child->transform().position();
        if (at.y < 0.0f || glm::distance(at, player) > _RemoveDist) engine.Destroy(child);
    }
}

void SpawnEnemy::Spawn(const glm::vec3& player) {
    if (!_enemyTemplate) return;
    G_World* world = G_World::Ins();
    if (!world) return;
    pf::Engine& engine = pf::Engine::Get();
    pf::GameObject* enemy = engine.Instantiate(*_enemyTemplate, gameObject());
    const int h = int(_RemoveDist * 0.5f);  // truncated toward zero
    const glm::vec3 r = RandamVector3(-h, h);  // r.y is drawn but not used
    const float x = std::clamp(player.x + r.x, 0.0f, float(world->_worldX - 1));
    const float z = std::clamp(player.z + r.z, 0.0f, float(world->_worldZ - 1));
    const float y = float(world->getHight(int(x), int(z)) + h);
    enemy->transform().setPosition({x, y, z});
}
