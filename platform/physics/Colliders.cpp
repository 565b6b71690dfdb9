/*
 * Mirrors an enabled collider component without a Rigidbody beside it into the physics world as a
 * static collider. OnEnable obtains an owner id, builds the world collider and joins the list that
 * is synchronised each step; OnDisable undoes all but the id, which OnDestroy gives back.
 */
#include "platform/physics/Colliders.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"

namespace pf {

namespace {
bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }
} // namespace

Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

ColliderId Collider::Create() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    Shape shape;
    if (!ps || !primitive(&shape)) return {};
    ColliderDesc desc;
    desc.shape = shape;
    desc.pose = {transform().position(), transform().rotation()};
    desc.layer = uint32_t(gameObject()->layer);
    desc.trigger = isTrigger;
    desc.userData = userData_;
    return ps->world().CreateCollider(desc);
}

void Collider::OnEnable() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps || attachedRigidbody()) return;  // a body takes this shape as its own
    // The id must exist before Create, which copies it into the descriptor so a hit can be traced
    // back here. It survives disabling and is reused on the next enable.
    if (!userData_) userData_ = ps->Register(this);
    id_ = Create();
    lastPose_ = {transform().position(), transform().rotation()};
    ps->AddCollider(this);
}

// Clearing the handle makes a second call harmless, as when OnDestroy follows OnDisable.
void Collider::Release() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps) return;
    if (!id_.IsNull()) ps->world().RemoveCollider(id_);
    id_ = {};
    ps->RemoveCollider(this);
}

void Collider::OnDisable() { Release(); }

void Collider::OnDestroy() {
    Release();
    if (PhysicsSystem* ps = PhysicsSystem::Current(); ps && userData_) ps->Unregister(userData_);
    userData_ = 0;
}

void Collider::SyncPose() {
    if (id_.IsNull()) return;
    Pose now{transform().position(), transform().rotation()};
    // Setting a pose in the world wakes the bodies touching the collider, so without this check
    // nothing resting on it could stay asleep.
    if (SamePose(now, lastPose_)) return;
    lastPose_ = now;
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->world().SetColliderPose(id_, now);
}

// A mirrored object has negative scale, which would give negative extents: size 2 at scale -3
// becomes a half extent of 3.
static glm::vec3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

bool BoxCollider::primitive(Shape* out) const {
    *out = Shape::Box(0.5f * size * AbsScale(transform()));
    return true;
}

// A sphere cannot stretch unevenly, so the largest axis wins: radius 0.5 at scale (1, 2, 3) gives
// 1.5.
bool SphereCollider::primitive(Shape* out) const {
    glm::vec3 s = AbsScale(transform());
    *out = Shape::Sphere(radius * std::max(s.x, std::max(s.y, s.z)));
    return true;
}

bool CapsuleCollider::primitive(Shape* out) const {
    glm::vec3 s = AbsScale(transform());
    *out = Shape::Capsule(radius * std::max(s.x, s.z), height * s.y);
    return true;
}

ColliderId MeshCollider::Create() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps) return {};
    MeshColliderDesc desc;
    desc.pose = {transform().position(), transform().rotation()};
    desc.layer = uint32_t(gameObject()->layer);
    desc.userData = userData_;
    if (sharedMesh_) return ps->world().CreateMeshCollider(sharedMesh_->vertices(), sharedMesh_->triangles(), desc);
    // Even without triangles a collider is created, because SetMesh needs its handle to fill it
    // later.
    return ps->world().CreateMeshCollider({}, {}, desc);
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    PhysicsSystem* ps = PhysicsSystem::Current();
    // While disabled only the pointer is stored; the next Create reads it.
    if (!ps || id_.IsNull()) return;
    if (sharedMesh_) {
        ps->world().ReplaceMesh(id_, sharedMesh_->vertices(), sharedMesh_->triangles());
    } else {
        ps->world().ClearMesh(id_);
    }
}

int MeshCollider::triangleCount() const {
    PhysicsSystem* ps = PhysicsSystem::Current();
    return ps && !id_.IsNull() ? ps->world().MeshTriangleCount(id_) : 0;
}

} // namespace pf
