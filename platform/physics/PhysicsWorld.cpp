#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/ShapeFactory.h"

namespace pf {

namespace {

// Absorbs float rounding in the summed frame times, so frames adding up to a
// whole number of fixed steps run all of them (six 1/60 s frames run five).
constexpr double kStepEpsilon = 1e-6;

} // namespace

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (!objectA->hasContactResponse() || !objectB->hasContactResponse()) return false;
    return !(objectA->isStaticOrKinematicObject() && objectB->isStaticOrKinematicObject());
}

PhysicsWorld::PhysicsWorld(glm::vec3 gravity) : m_state(std::make_unique<State>()) {
    m_state->world.setGravity(ToBt(gravity));
    m_state->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&m_state->pairFilter);
    // Static colliders only change through our API, which refreshes their
    // bounds itself; re-deriving thousands of terrain AABBs every step is waste.
    m_state->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    m_state->bodies.ForEach([this](BodySlot& slot) { Unlink(slot); });
    m_state->colliders.ForEach([this](ColliderSlot& slot) { Unlink(slot); });
}

// --- Simulation ---------------------------------------------------------------

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(m_state->world.getGravity()); }

int PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return 0;
    const double fixed = kFixedTimeStep;
    m_state->accumulator += dt;
    int count = int(std::floor((m_state->accumulator + kStepEpsilon) / fixed));
    if (count > kMaxSubSteps) {
        count = kMaxSubSteps;
        m_state->accumulator = count * fixed;
    }
    BankForces(dt);
    for (int i = 0; i < count; ++i) Substep(i, count);
    m_state->accumulator = std::max(0.0, m_state->accumulator - count * fixed);
    if (count > 0) ClearBankedForces();
    return count;
}

void PhysicsWorld::FixedStep() {
    BankForces(kFixedTimeStep);
    Substep(0, 1);
    ClearBankedForces();
}

float PhysicsWorld::InterpolationAlpha() const {
    return float(std::clamp(m_state->accumulator / double(kFixedTimeStep), 0.0, 1.0));
}

void PhysicsWorld::BankForces(float dt) {
    // A force given during a frame acts for that frame's game time, however
    // many fixed steps the frame happens to run; this keeps pushes frame-rate
    // independent.
    m_state->bodies.ForEach([dt](BodySlot& slot) {
        slot.bankedForceImpulse += slot.pendingForce * dt;
        slot.bankedTorqueImpulse += slot.pendingTorque * dt;
        slot.pendingForce.setZero();
        slot.pendingTorque.setZero();
    });
}

void PhysicsWorld::ClearBankedForces() {
    m_state->bodies.ForEach([](BodySlot& slot) {
        slot.bankedForceImpulse.setZero();
        slot.bankedTorqueImpulse.setZero();
    });
}

void PhysicsWorld::Substep(int index, int count) {
    const btScalar t = btScalar(index + 1) / btScalar(count);
    // The banked impulse is delivered evenly over this Step's fixed steps.
    const btScalar perSecond = btScalar(1) / (btScalar(count) * kFixedTimeStep);
    m_state->bodies.ForEach([t, index, count, perSecond](BodySlot& slot) {
        btRigidBody& body = *slot.body;
        if (slot.kinematic) {
            // The interpolation transform is where Bullet last saw the body, i.e.
            // the end of the previous step.
            slot.previous = body.getInterpolationWorldTransform();
            if (slot.hasMoveTarget) {
                const btTransform& from = slot.moveFrom;
                const btTransform& to = slot.moveTarget;
                body.setWorldTransform(btTransform(from.getRotation().slerp(to.getRotation(), t),
                                                   from.getOrigin().lerp(to.getOrigin(), t)));
                slot.hasMoveTarget = index + 1 < count;
            }
            return;
        }
        slot.previous = body.getWorldTransform();
        // Bullet clears applied forces after every stepSimulation call.
        if (!slot.bankedForceImpulse.fuzzyZero()) body.applyCentralForce(slot.bankedForceImpulse * perSecond);
        if (!slot.bankedTorqueImpulse.fuzzyZero()) body.applyTorque(slot.bankedTorqueImpulse * perSecond);
    });
    // maxSubSteps 0 makes Bullet take exactly one step of the given length; the
    // fixed-step bookkeeping is ours.
    m_state->world.stepSimulation(kFixedTimeStep, 0, kFixedTimeStep);
}

// --- Static colliders ----------------------------------------------------------

void PhysicsWorld::Unlink(ColliderSlot& slot) {
    if (!slot.inWorld) return;
    WakeBodiesTouching(*slot.object);
    m_state->world.removeCollisionObject(slot.object.get());
    slot.inWorld = false;
}

void PhysicsWorld::WakeBodiesTouching(const btCollisionObject& object) {
    // Bodies allowed to sleep would otherwise stay put on ground that was
    // just removed or moved. The broadphase box is the one the collider had
    // until now, i.e. still covers whatever rested on the old geometry.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            if (auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject)))
                if (!body->isStaticOrKinematicObject()) body->activate(true);
            return true;
        }
    } waker;
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy) m_state->broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, waker);
}

void PhysicsWorld::Relink(ColliderSlot& slot) {
    Unlink(slot);
    if (!slot.HasGeometry()) return;
    m_state->world.addCollisionObject(slot.object.get(), GroupOf(slot.layer), int(kAllLayers));
    // A static object left "active" would have its pairs with other static
    // objects run through the narrowphase; Bullet parks static bodies the same way.
    slot.object->forceActivationState(ISLAND_SLEEPING);
    slot.inWorld = true;
}

static std::unique_ptr<btCollisionObject> MakeStaticObject(btCollisionShape* shape, const Pose& pose) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape);
    object->setWorldTransform(ToBt(pose));
    object->setUserIndex2(kColliderObject);
    return object;
}

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
    ColliderSlot slot;
    slot.primitive = CreateConvexShape(desc.shape);
    slot.object = MakeStaticObject(slot.primitive.get(), desc.pose);
    if (desc.trigger)
        slot.object->setCollisionFlags(slot.object->getCollisionFlags() |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
    slot.layer = desc.layer & (kLayerCount - 1);
    slot.userData = desc.userData;
    ColliderId id = m_state->colliders.Insert(std::move(slot));
    ColliderSlot& stored = *m_state->colliders.Get(id);
    stored.object->setUserIndex(int(id.index));
    Relink(stored);
    return id;
}

ColliderId PhysicsWorld::CreateMeshCollider(std::span<const glm::vec3> vertices, std::span<const int32_t> indices,
                                            const MeshColliderDesc& desc) {
    auto mesh = std::make_unique<TriangleMeshShape>();
    if (mesh->Rebuild(vertices, indices) == TriangleMeshShape::BuildResult::Invalid) return ColliderId{};
    ColliderSlot slot;
    slot.object = MakeStaticObject(mesh->BulletShape(), desc.pose);
    slot.mesh = std::move(mesh);
    slot.layer = desc.layer & (kLayerCount - 1);
    slot.userData = desc.userData;
    ColliderId id = m_state->colliders.Insert(std::move(slot));
    ColliderSlot& stored = *m_state->colliders.Get(id);
    stored.object->setUserIndex(int(id.index));
    Relink(stored);
    return id;
}

bool PhysicsWorld::ReplaceMesh(ColliderId id, std::span<const glm::vec3> vertices,
                               std::span<const int32_t> indices) {
    ColliderSlot* slot = m_state->colliders.Get(id);
    if (!slot || !slot->mesh) return false;
    if (slot->inWorld) WakeBodiesTouching(*slot->object);
    switch (slot->mesh->Rebuild(vertices, indices)) {
        case TriangleMeshShape::BuildResult::Invalid:
            return false;
        case TriangleMeshShape::BuildResult::Empty:
            Unlink(*slot);
            return true;
        case TriangleMeshShape::BuildResult::Built:
            break;
    }
    if (!slot->inWorld) {
        Relink(*slot);
        return true;
    }
    btCollisionObject* object = slot->object.get();
    m_state->world.updateSingleAabb(object);
    // Cached contact manifolds still hold points on the old surface (a body
    // would keep standing on a removed block); drop them so the narrowphase
    // starts over against the new triangles.
    m_state->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(),
                                                                       &m_state->dispatcher);
    return true;
}

bool PhysicsWorld::ClearMesh(ColliderId id) { return ReplaceMesh(id, {}, {}); }

int PhysicsWorld::MeshTriangleCount(ColliderId id) const {
    const ColliderSlot* slot = m_state->colliders.Get(id);
    return slot && slot->mesh ? slot->mesh->TriangleCount() : 0;
}

bool PhysicsWorld::RemoveCollider(ColliderId id) {
    ColliderSlot* slot = m_state->colliders.Get(id);
    if (!slot) return false;
    Unlink(*slot);
    return m_state->colliders.Erase(id);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return m_state->colliders.Get(id) != nullptr; }

bool PhysicsWorld::SetColliderPose(ColliderId id, const Pose& pose) {
    ColliderSlot* slot = m_state->colliders.Get(id);
    if (!slot) return false;
    slot->object->setWorldTransform(ToBt(pose));
    if (slot->inWorld) {
        WakeBodiesTouching(*slot->object);
        m_state->world.updateSingleAabb(slot->object.get());
    }
    return true;
}

Pose PhysicsWorld::ColliderPose(ColliderId id) const {
    const ColliderSlot* slot = m_state->colliders.Get(id);
    return slot ? ToPose(slot->object->getWorldTransform()) : Pose{};
}

uint64_t PhysicsWorld::ColliderUserData(ColliderId id) const {
    const ColliderSlot* slot = m_state->colliders.Get(id);
    return slot ? slot->userData : 0;
}

size_t PhysicsWorld::ColliderCount() const { return m_state->colliders.Size(); }

size_t PhysicsWorld::BodyCount() const { return m_state->bodies.Size(); }

} // namespace pf
