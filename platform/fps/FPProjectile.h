#pragma once
// A slow shot: flies straight along its forward axis at `speed`. Each frame it tests
// the stretch it covers against the target's capsule and, by ray, against the world
// (`hitMask`). Hitting the target sends it the named message `damageMessage` with
// `damage` points; hitting the world leaves a copy of `decalTemplate` on the surface
// (filed with the decal manager). Either way, or after `lifetime`, the shot is gone.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsTypes.h"

namespace pf {

class FPProjectile : public ComponentT<FPProjectile> {
public:
    float speed = 8.0f;        // units per second
    float damage = 10.0f;
    float lifetime = 5.0f;     // seconds of game time
    float radius = 0.05f;
    std::string damageMessage = "Damage";
    // Everything but the player's own layer (its capsule is tested on its own),
    // pickups, triggers and debris.
    uint32_t hitMask = ~(LayerBit(2) | LayerBit(26) | LayerBit(27) | LayerBit(29) | LayerBit(30));
    Ref<GameObject> target;     // whom it can hurt
    GameObject* decalTemplate = nullptr;

    void Update() override;

private:
    bool HitsTarget(const glm::vec3& from, const glm::vec3& to) const;
    void LeaveDecal(const glm::vec3& point, const glm::vec3& normal);
    float age_ = 0.0f;
};

} // namespace pf
