/*
 * Ties a component to a body in the physics world and keeps that body's pose in step with the
 * transform. OnEnable creates the body from the fields and a collider's shape, and Release removes
 * it on disable or destroy. In between, PushPoseIfMoved sends transform changes to the body and
 * PullPose brings simulated poses back. Both measure against lastPose_, the pose last exchanged,
 * so a simulated move isn't mistaken for one made by game code.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"

namespace pf {

void Rigidbody::OnEnable() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps) return;
    // The registration survives disabling and is given up only in OnDestroy, so a re-enabled
    // component gets a new body under the same userData_.
    if (!userData_) userData_ = ps->Register(this);
    BodyDesc desc;
    for (Collider* c : gameObject()->GetComponents<Collider>()) {
        // The first collider that supplies a primitive decides the shape; later ones are ignored.
        if (c->primitive(&desc.shape)) break;
    }
    desc.pose = {transform().position(), transform().rotation()};
    desc.mass = mass;
    desc.kinematic = isKinematic;
    desc.gravity = useGravity;
    desc.freezeRotation = freezeRotation;
    desc.linearDamping = drag;
    desc.angularDamping = angularDrag;
    desc.friction = friction;
    desc.restitution = bounciness;
    desc.layer = uint32_t(gameObject()->layer);
    desc.userData = userData_;
    id_ = ps->world().CreateBody(desc);
    lastPose_ = desc.pose;
    ps->AddBody(this);
}

void Rigidbody::Release() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps) return;
    if (!id_.IsNull()) ps->world().RemoveBody(id_);
    // OnDestroy may run Release again after OnDisable; the null id keeps the body from being
    // removed twice.
    id_ = {};
    ps->RemoveBody(this);
}

void Rigidbody::OnDisable() { Release(); }

void Rigidbody::OnDestroy() {
    Release();
    if (PhysicsSystem* ps = PhysicsSystem::Current(); ps && userData_) ps->Unregister(userData_);
    userData_ = 0;
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->world().SetKinematic(id_, kinematic);
}

void Rigidbody::SetFreezeRotation(bool frozen) {
    freezeRotation = frozen;
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->world().SetFreezeRotation(id_, frozen);
}

glm::vec3 Rigidbody::velocity() const {
    PhysicsSystem* ps = PhysicsSystem::Current();
    return ps ? ps->world().LinearVelocity(id_) : glm::vec3(0.0f);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->world().AddForce(id_, force, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->world().AddForceAtPosition(id_, force, worldPoint, mode);
}

void Rigidbody::Teleport(const glm::vec3& position, bool zeroVelocity) {
    transform().setPosition(position);
    // Recorded here so the next PushPoseIfMoved sees no change and doesn't send the move again.
    lastPose_ = {position, transform().rotation()};
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->world().TeleportBody(id_, lastPose_, zeroVelocity);
}

void Rigidbody::PushPoseIfMoved() {
    Pose now{transform().position(), transform().rotation()};
    // The comparison is exact, so even a tiny difference counts as a move.
    if (now.position == lastPose_.position && now.rotation == lastPose_.rotation) return;
    lastPose_ = now;
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps) return;
    if (isKinematic) ps->world().MoveKinematic(id_, now);
    else ps->world().TeleportBody(id_, now, false);
}

void Rigidbody::PullPose() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps || id_.IsNull() || isKinematic) return;
    Pose p = ps->world().BodyPose(id_);
    transform().setPosition(p.position);
    transform().setRotation(p.rotation);
    // Read back from the transform rather than copied from p, so any rounding in the setters can't
    // look like a move.
    lastPose_ = {transform().position(), transform().rotation()};
}

} // namespace pf
