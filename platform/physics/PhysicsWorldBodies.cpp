// Rigid-body half of PhysicsWorld.

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/ShapeFactory.h"

namespace pf {

namespace {

// Creates, edits, moves and removes rigid bodies, each held in a pooled slot that a BodyId
// resolves to; a stale id makes the calls return false or a default value. The slot records what
// the caller asked for, and ApplyMassProperties copies it onto the Bullet body. Switching
// kinematic mode or shape goes through Unlink, ApplyMassProperties and Relink in that order.
// Impulses and velocities reach Bullet at once, while continuous forces and kinematic moves wait
// in the slot for the next Step.
constexpr float kMinMass = 1e-4f;

void Wake(btRigidBody& body) { body.activate(true); }

} // namespace

void PhysicsWorld::Unlink(BodySlot& slot) {
    if (!slot.inWorld) return;
    m_state->world.removeRigidBody(slot.body.get());
    slot.inWorld = false;
}

// Bullet reads the group, mask and static flag while adding, so a change to any of them takes
// effect through here. Leaving first keeps the body from being listed twice.
void PhysicsWorld::Relink(BodySlot& slot) {
    Unlink(slot);
    btRigidBody& body = *slot.body;
    // Set before adding: Bullet parks newly added kinematic bodies asleep
    // unless deactivation is already disabled, and a sleeping kinematic body
    // gets no velocity and pushes nothing.
    body.forceActivationState(slot.kinematic || !slot.allowSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    m_state->world.addRigidBody(&body, GroupOf(slot.layer), int(slot.collisionMask));
    // addRigidBody hands every body the world gravity unless told otherwise.
    if (!slot.gravity) body.setGravity(btVector3(0, 0, 0));
    slot.inWorld = true;
}

void PhysicsWorld::ApplyMassProperties(BodySlot& slot) {
    btRigidBody& body = *slot.body;
    int flags = body.getCollisionFlags();
    if (slot.kinematic) {
        // Bullet's kinematic convention: zero mass (flags it static) plus the
        // kinematic flag, so contacts treat it as immovable.
        body.setMassProps(0, btVector3(0, 0, 0));
        // Read the flags again: setMassProps has just set the static bit for zero mass, and
        // writing back the earlier copy could drop it.
        flags = body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        slot.shape->calculateLocalInertia(slot.mass, inertia);
        body.setMassProps(slot.mass, inertia);
        flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    // A zero factor stops torques and contacts from adding spin but leaves existing spin alone,
    // hence SetFreezeRotation clears that itself.
    body.setAngularFactor(slot.freezeRotation ? 0.0f : 1.0f);
    body.updateInertiaTensor();
    body.setFlags(slot.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                               : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet stores gravity as a force, acceleration times mass, so this has to follow
    // setMassProps: mass 2 under -9.8 stores -19.6.
    body.setGravity(slot.gravity ? m_state->world.getGravity() : btVector3(0, 0, 0));
}

// Fills a complete slot, inserts it, and adds the body to the world last, because the user index
// comes from the id that the insert returns.
BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    BodySlot slot;
    slot.shape = CreateConvexShape(desc.shape);
    slot.shapeDesc = desc.shape;
    // Bullet treats zero mass as static, so a mass of 0 or below is raised to 0.0001 and the body
    // can still move.
    slot.mass = std::max(desc.mass, kMinMass);
    slot.layer = desc.layer & (kLayerCount - 1);
    slot.collisionMask = desc.collisionMask;
    slot.userData = desc.userData;
    slot.kinematic = desc.kinematic;
    slot.gravity = desc.gravity;
    slot.freezeRotation = desc.freezeRotation;
    slot.allowSleep = desc.allowSleep;

    btRigidBody::btRigidBodyConstructionInfo info(slot.mass, nullptr, slot.shape.get());
    info.m_startWorldTransform = ToBt(desc.pose);
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    info.m_linearDamping = std::clamp(desc.linearDamping, 0.0f, 1.0f);
    info.m_angularDamping = std::clamp(desc.angularDamping, 0.0f, 1.0f);
    slot.body = std::make_unique<btRigidBody>(info);
    slot.body->setUserIndex2(kBodyObject);
    slot.previous = slot.body->getWorldTransform();
    ApplyMassProperties(slot);

    BodyId id = m_state->bodies.Insert(std::move(slot));
    BodySlot& stored = *m_state->bodies.Get(id);
    // MakeHit turns this index back into an id, so it must be set before Relink lets queries find
    // the body.
    stored.body->setUserIndex(int(id.index));
    Relink(stored);
    return id;
}

bool PhysicsWorld::RemoveBody(BodyId id) {
    BodySlot* slot = m_state->bodies.Get(id);
    if (!slot) return false;
    Unlink(*slot);
    return m_state->bodies.Erase(id);
}

bool PhysicsWorld::IsValid(BodyId id) const { return m_state->bodies.Get(id) != nullptr; }

bool PhysicsWorld::TeleportBody(BodyId id, const Pose& pose, bool zeroVelocity) {
    BodySlot* slot = m_state->bodies.Get(id);
    if (!slot) return false;
    btRigidBody& body = *slot->body;
    const btTransform transform = ToBt(pose);
    body.setWorldTransform(transform);
    // Matching interpolation transform: Bullet derives kinematic velocity from
    // the difference, and a teleport must not fling what it lands next to.
    body.setInterpolationWorldTransform(transform);
    // Start and end of the interpolation now agree, so the body is not drawn sliding across the
    // jump.
    slot->previous = transform;
    slot->hasMoveTarget = false;
    if (zeroVelocity || slot->kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        slot->pendingForce.setZero();
        slot->pendingTorque.setZero();
        slot->bankedForceImpulse.setZero();
        slot->bankedTorqueImpulse.setZero();
    }
    body.updateInertiaTensor();
    // Refreshes the bounds now so queries before the next Step find the body here; an unlinked
    // body has no broadphase proxy to update.
    if (slot->inWorld) m_state->world.updateSingleAabb(&body);
    Wake(body);
    return true;
}

bool PhysicsWorld::MoveKinematic(BodyId id, const Pose& target) {
    BodySlot* slot = m_state->bodies.Get(id);
    if (!slot || !slot->kinematic) return false;
    btRigidBody& body = *slot->body;
    // Several moves before one Step still start from where the body last was
    // in the simulation.
    if (!slot->hasMoveTarget) slot->moveFrom = body.getInterpolationWorldTransform();
    // Only the newest target counts: from x = 0, moves to 1 and then 3 leave moveFrom at 0 and
    // moveTarget at 3.
    slot->moveTarget = ToBt(target);
    slot->hasMoveTarget = true;
    // The body sits at the target at once, so BodyPose and queries see it there while
    // InterpolatedBodyPose still shows moveFrom.
    body.setWorldTransform(slot->moveTarget);
    if (slot->inWorld) m_state->world.updateSingleAabb(&body);
    return true;
}

Pose PhysicsWorld::BodyPose(BodyId id) const {
    const BodySlot* slot = m_state->bodies.Get(id);
    return slot ? ToPose(slot->body->getWorldTransform()) : Pose{};
}

Pose PhysicsWorld::InterpolatedBodyPose(BodyId id) const {
    const BodySlot* slot = m_state->bodies.Get(id);
    if (!slot) return Pose{};
    // A pending kinematic move has not been simulated yet: show where it was.
    if (slot->hasMoveTarget) return ToPose(slot->moveFrom);
    const btTransform& previous = slot->previous;
    const btTransform& current = slot->body->getWorldTransform();
    const btScalar alpha = InterpolationAlpha();
    // alpha weights the current pose: x going from 2 to 4 at 0.25 gives 2.5.
    return ToPose(btTransform(previous.getRotation().slerp(current.getRotation(), alpha),
                              previous.getOrigin().lerp(current.getOrigin(), alpha)));
}

bool PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
    BodySlot* slot = m_state->bodies.Get(id);
    if (!slot || slot->kinematic) return false;
    slot->body->setLinearVelocity(ToBt(velocity));
    Wake(*slot->body);
    return true;
}

glm::vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
    const BodySlot* slot = m_state->bodies.Get(id);
    return slot ? ToGlm(slot->body->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const BodySlot* slot = m_state->bodies.Get(id);
    return slot ? ToGlm(slot->body->getAngularVelocity()) : glm::vec3(0.0f);
}

// An impulse changes velocity at once, by impulse over mass (10 on mass 2 adds 5). A force is
// summed in the slot and waits there for the next Step.
bool PhysicsWorld::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
    BodySlot* slot = m_state->bodies.Get(id);
    if (!slot || slot->kinematic) return false;
    if (mode == ForceMode::Impulse)
        slot->body->applyCentralImpulse(ToBt(force));
    else
        slot->pendingForce += ToBt(force);
    Wake(*slot->body);
    return true;
}

bool PhysicsWorld::AddForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    BodySlot* slot = m_state->bodies.Get(id);
    if (!slot || slot->kinematic) return false;
    btRigidBody& body = *slot->body;
    const btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
    if (mode == ForceMode::Impulse) {
        body.applyImpulse(ToBt(force), arm);
    } else {
        slot->pendingForce += ToBt(force);
        // The torque uses the arm as it is now, in world axes: force (0, 0, 10) at arm (1, 0, 0)
        // adds (0, -10, 0).
        slot->pendingTorque += arm.cross(ToBt(force));
    }
    Wake(body);
    return true;
}

bool PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    BodySlot* slot = m_state->bodies.Get(id);
    if (!slot) return false;
    if (slot->kinematic == kinematic) return true;
    slot->kinematic = kinematic;
    slot->hasMoveTarget = false;
    btRigidBody& body = *slot->body;
    // After a pending move the body already stands at the target; matching the transforms keeps
    // Bullet from deriving a velocity from that jump.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    slot->pendingForce.setZero();
    slot->pendingTorque.setZero();
    slot->bankedForceImpulse.setZero();
    slot->bankedTorqueImpulse.setZero();
    // Re-adding moves the body between Bullet's static and dynamic lists.
    Unlink(*slot);
    ApplyMassProperties(*slot);
    Relink(*slot);
    return true;
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    const BodySlot* slot = m_state->bodies.Get(id);
    return slot && slot->kinematic;
}

bool PhysicsWorld::SetFreezeRotation(BodyId id, bool frozen) {
    BodySlot* slot = m_state->bodies.Get(id);
    if (!slot) return false;
    slot->freezeRotation = frozen;
    if (frozen) slot->body->setAngularVelocity(btVector3(0, 0, 0));
    ApplyMassProperties(*slot);
    return true;
}

bool PhysicsWorld::SetBodyShape(BodyId id, const Shape& shape) {
    BodySlot* slot = m_state->bodies.Get(id);
    if (!slot) return false;
    // Bullet caches the collision algorithm per shape type, so the body leaves
    // the world while its shape is swapped.
    Unlink(*slot);
    // The old shape is freed here, so nothing may use the body's shape until setCollisionShape
    // points it at the new one.
    slot->shape = CreateConvexShape(shape);
    // ContactBelow casts this description, so it has to change together with the Bullet shape.
    slot->shapeDesc = shape;
    slot->body->setCollisionShape(slot->shape.get());
    ApplyMassProperties(*slot);
    Relink(*slot);
    return true;
}

uint64_t PhysicsWorld::BodyUserData(BodyId id) const {
    const BodySlot* slot = m_state->bodies.Get(id);
    return slot ? slot->userData : 0;
}

} // namespace pf
