#pragma once
// An automatic turret: while the object tagged `targetTag` is within `range` and in
// sight, it turns toward the target's chest at `turnSpeed` and, once it aims within
// `aimTolerance`, fires a copy of `projectileTemplate` (which carries an
// FPProjectile) every `fireInterval` seconds of game time. Nothing moves or fires
// while game time stands still.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsTypes.h"

namespace pf {

class FPTurret : public ComponentT<FPTurret> {
public:
    std::string targetTag = "Player";
    float range = 15.0f;
    float turnSpeed = 120.0f;       // degrees per second
    float aimTolerance = 5.0f;      // degrees
    float fireInterval = 1.5f;      // seconds
    float muzzleDistance = 0.6f;    // shots start this far ahead of the turret
    float projectileSpeed = 6.0f;
    float projectileDamage = 10.0f;
    GameObject* projectileTemplate = nullptr;
    GameObject* decalTemplate = nullptr;
    // What blocks the turret's sight: the world, not the player's own layer.
    uint32_t sightMask = ~(LayerBit(2) | LayerBit(26) | LayerBit(27) | LayerBit(29) | LayerBit(30));

    void Update() override;

    int shotsFired() const { return shots_; }

private:
    GameObject* Target();
    glm::vec3 AimPoint(GameObject& target) const;
    bool InSight(const glm::vec3& from, const glm::vec3& to) const;
    void Fire(GameObject& target);

    Ref<GameObject> target_;
    float cooldown_ = 0.0f;
    int shots_ = 0;
};

} // namespace pf
