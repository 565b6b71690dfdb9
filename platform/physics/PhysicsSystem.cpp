/*
 * Connects scene components to the physics world. A registered component gets a number that the
 * world keeps as userData; a query hit returns that number, and Fill turns it back into the
 * collider and body the caller sees. FixedStep synchronises poses around one world step. The
 * static Physics calls reach the system through a global pointer set by the constructor.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"

namespace pf {

namespace {
PhysicsSystem* g_physics = nullptr;
}

GameObject* RaycastHit::gameObject() const {
    if (collider) return collider->gameObject();
    return rigidbody ? rigidbody->gameObject() : nullptr;
}

PhysicsSystem::PhysicsSystem() { g_physics = this; }
PhysicsSystem::~PhysicsSystem() {
    // A newer system may already have taken the pointer and must stay current when an older one
    // goes.
    if (g_physics == this) g_physics = nullptr;
}
PhysicsSystem* PhysicsSystem::Current() { return g_physics; }

uint64_t PhysicsSystem::Register(Component* c) {
    // Ids start at 1 and are not reused, which leaves 0 free to mean unregistered in the
    // components.
    uint64_t id = nextUser_++;
    owners_[id] = Ref<Component>(c);
    return id;
}

void PhysicsSystem::Unregister(uint64_t userData) { owners_.erase(userData); }

Component* PhysicsSystem::Resolve(uint64_t userData) const {
    auto it = owners_.find(userData);
    return it == owners_.end() ? nullptr : it->second.get();
}

void PhysicsSystem::AddBody(Rigidbody* b) {
    // A duplicate entry would be processed twice per step, so adding again is ignored.
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}
void PhysicsSystem::RemoveBody(Rigidbody* b) { bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end()); }
void PhysicsSystem::AddCollider(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void PhysicsSystem::RemoveCollider(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

// The argument is unused because the world advances by kFixedTimeStep. Nothing called from these
// loops may add or remove entries, since that would invalidate the iteration.
void PhysicsSystem::FixedStep(float) {
    for (Collider* c : colliders_) c->SyncPose();
    for (Rigidbody* b : bodies_) b->PushPoseIfMoved();
    world_.FixedStep();
    for (Rigidbody* b : bodies_) b->PullPose();
}

bool PhysicsSystem::Fill(const std::optional<RayHit>& h, RaycastHit* out) const {
    // A miss leaves out untouched, so callers must check the result before reading it.
    if (!h) return false;
    RaycastHit r;
    r.point = h->point;
    r.normal = h->normal;
    r.distance = h->distance;
    Component* owner = Resolve(h->userData);
    // An unknown id resolves to null and both casts then give null. Otherwise the owner fills one
    // pointer, and the next two lines look up its partner.
    r.collider = dynamic_cast<Collider*>(owner);
    r.rigidbody = dynamic_cast<Rigidbody*>(owner);
    if (r.rigidbody && !r.collider) r.collider = r.rigidbody->GetComponent<Collider>();
    if (r.collider && !r.rigidbody) r.rigidbody = r.collider->attachedRigidbody();
    if (!r.collider && !r.rigidbody) return false;  // its object is gone
    if (out) *out = r;
    return true;
}

bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            uint32_t layerMask, RaycastHit* hit) const {
    // A filter built from a bare mask leaves hitTriggers false, so triggers are not reported. Mask
    // 5 selects layers 0 and 2.
    return Fill(world_.Raycast(origin, direction, maxDistance, QueryFilter(layerMask)), hit);
}

bool PhysicsSystem::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                               uint32_t layerMask, RaycastHit* hit) const {
    return Fill(world_.SphereCast(origin, radius, direction, maxDistance, QueryFilter(layerMask)), hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                      uint32_t layerMask) {
    PhysicsSystem* ps = PhysicsSystem::Current();
    return ps && ps->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit* hit,
                         float maxDistance, uint32_t layerMask) {
    PhysicsSystem* ps = PhysicsSystem::Current();
    return ps && ps->SphereCast(origin, radius, direction, maxDistance, layerMask, hit);
}

} // namespace pf
