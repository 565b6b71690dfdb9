/*
 * Steers a turret and fires it, one step per frame. Each update counts down the cooldown, finds
 * the target and gives up for the frame when it is inactive, out of range or hidden. Otherwise the
 * turret turns, and fires if its new heading is close enough; the shot gets its speed, damage,
 * target and decal from the turret.
 */
#include "platform/fps/FPTurret.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/fps/FPController.h"
#include "platform/fps/FPProjectile.h"
#include "platform/fps/FPUtility.h"
#include "platform/physics/PhysicsSystem.h"

namespace pf {

GameObject* FPTurret::Target() {
    if (!target_) target_ = Engine::Get().FindWithTag(targetTag);
    return target_.get();
}

glm::vec3 FPTurret::AimPoint(GameObject& target) const {
    if (FPController* c = target.GetComponent<FPController>()) return c->Center();
    return target.transform().position();
}

bool FPTurret::InSight(const glm::vec3& from, const glm::vec3& to) const {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    // Dividing by a length near zero would give no usable ray direction, so points this close
    // count as seen.
    if (len < 1e-4f) return true;
    return !Physics::Raycast(from, d / len, nullptr, len, sightMask);
}

void FPTurret::Update() {
    const float dt = Engine::Get().time().deltaTime;
    if (dt <= 0.0f) return;
    // Runs before the target checks, so the turret reloads even while it has nothing to shoot at.
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    GameObject* target = Target();
    if (!target || !target->activeInHierarchy()) return;
    const glm::vec3 from = transform().position();
    const glm::vec3 aim = AimPoint(*target);
    const glm::vec3 toTarget = aim - from;
    if (glm::length(toTarget) > range) return;
    if (!InSight(from + transform().forward() * muzzleDistance, aim)) return;

    // Turn toward the target, no faster than turnSpeed.
    const glm::quat want = FPUtility::LookRotation(toTarget);
    const glm::quat have = transform().rotation();
    const float angle = FPUtility::Angle(transform().forward(), toTarget);
    const float maxTurn = turnSpeed * dt;
    // At 120 degrees per second and a dt of 0.02 the limit is 2.4 degrees; with 30 to go, slerp
    // covers 0.08 of the way. The first branch also keeps a zero angle out of the division.
    transform().setRotation(angle <= maxTurn ? want : glm::slerp(have, want, maxTurn / angle));

    if (cooldown_ <= 0.0f && FPUtility::Angle(transform().forward(), toTarget) <= aimTolerance) Fire(*target);
}

void FPTurret::Fire(GameObject& target) {
    cooldown_ = fireInterval;
    if (!projectileTemplate) return;
    const glm::vec3 muzzle = transform().position() + transform().forward() * muzzleDistance;
    GameObject* shot = FPUtility::Instantiate(*projectileTemplate, muzzle, transform().rotation());
    if (!shot) return;
    ++shots_;
    if (FPProjectile* p = shot->GetComponent<FPProjectile>()) {
        p->speed = projectileSpeed;
        p->damage = projectileDamage;
        p->target = &target;
        p->decalTemplate = decalTemplate;
    }
}

} // namespace pf
