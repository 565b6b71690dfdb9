/*
 * Moves a shot by testing the whole stretch of each frame before taking the step, so a fast shot
 * cannot skip over something thin. The world ray runs first and shortens the stretch, the target
 * is tested against what remains, and only a shot that met neither moves on.
 */
#include "platform/fps/FPProjectile.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/fps/FPController.h"
#include "platform/fps/FPDecalManager.h"
#include "platform/fps/FPUtility.h"
#include "platform/physics/PhysicsSystem.h"

namespace pf {

namespace {

// Closest distance between segments [p0, p1] and [q0, q1].
float SegmentDistance(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1) {
    // Points on the segments are p0 + d1*s and q0 + d2*t, with s and t in 0..1. The code finds the
    // best s, derives t from it, and solves s again if t had to be clamped.
    const glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // Squared lengths near zero mean a segment is just a point; these cases are split off so
    // nothing below divides by zero.
    if (a <= 1e-12f && e <= 1e-12f) return glm::length(r);
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // For parallel segments denom is near 0 and many pairs are equally close, so s starts
            // at 0 and t follows from it.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return glm::length((p0 + d1 * s) - (q0 + d2 * t));
}

} // namespace

bool FPProjectile::HitsTarget(const glm::vec3& from, const glm::vec3& to) const {
    GameObject* t = target.get();
    if (!t || !t->activeInHierarchy()) return false;
    glm::vec3 bottom, top;
    float r;
    if (FPController* c = t->GetComponent<FPController>()) {
        r = c->radius;
        const glm::vec3 feet = t->transform().position();
        bottom = feet + glm::vec3(0.0f, r, 0.0f);
        // The capsule's core line runs between the centres of its end spheres: height 1.8 and
        // radius 0.4 give 0.4 to 1.4 above the feet. The max keeps top from falling below bottom
        // when the height is under two radii.
        top = feet + glm::vec3(0.0f, std::max(c->CurrentHeight() - r, r), 0.0f);
    } else {
        // A target without a controller counts as a sphere of this radius around its position.
        r = 0.5f;
        bottom = top = t->transform().position();
    }
    // Adding the shot's radius lets the shot itself be treated as a thin line.
    return SegmentDistance(from, to, bottom, top) <= r + radius;
}

void FPProjectile::LeaveDecal(const glm::vec3& point, const glm::vec3& normal) {
    if (!decalTemplate) return;
    // Just off the surface, facing out of it.
    if (GameObject* d = FPUtility::Instantiate(*decalTemplate, point + normal * 0.01f, FPUtility::LookRotation(-normal)))
        FPDecalManager::Add(d);
}

void FPProjectile::Update() {
    const float dt = Engine::Get().time().deltaTime;
    if (dt <= 0.0f) return;
    age_ += dt;
    const glm::vec3 from = transform().position();
    const glm::vec3 dir = transform().forward();
    const float step = speed * dt;
    const glm::vec3 to = from + dir * step;
    RaycastHit hit;
    const bool world = Physics::Raycast(from, dir, &hit, step, hitMask);
    // Ending the stretch at the wall keeps a target behind it from being hit.
    const glm::vec3 end = world ? hit.point : to;
    if (HitsTarget(from, end)) {
        target->SendMessage(damageMessage, damage);
        Engine::Get().Destroy(gameObject());
        return;
    }
    if (world) {
        LeaveDecal(hit.point, hit.normal);
        Engine::Get().Destroy(gameObject());
        return;
    }
    transform().setPosition(to);
    // Checked last, so the final step can still hit something.
    if (age_ >= lifetime) Engine::Get().Destroy(gameObject());
}

} // namespace pf
