#pragma once

// Internal to the physics layer: what PhysicsWorld keeps behind its handles.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SlotPool.h"
#include "platform/physics/TriangleMeshShape.h"

namespace pf {

// Stored in btCollisionObject::m_userIndex2 so a query hit can tell which
// pool the object's slot index (m_userIndex) refers to.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Broadphase filter group of a layer.
inline int GroupOf(uint32_t layer) { return int(LayerBit(layer & (kLayerCount - 1))); }

// Shapes are declared before the objects using them, so they outlive them.
struct PhysicsWorld::ColliderSlot {
    std::unique_ptr<btCollisionShape> primitive;
    std::unique_ptr<TriangleMeshShape> mesh;
    std::unique_ptr<btCollisionObject> object;
    uint32_t layer = 0;
    uint64_t userData = 0;
    bool inWorld = false;

    bool HasGeometry() const { return !mesh || !mesh->IsEmpty(); }
};

struct PhysicsWorld::BodySlot {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    Shape shapeDesc;
    // The dynamic mass, kept while the body is kinematic.
    float mass = 1.0f;
    uint32_t layer = 0;
    uint32_t collisionMask = kAllLayers;
    uint64_t userData = 0;
    bool kinematic = false;
    bool gravity = true;
    bool freezeRotation = false;
    bool allowSleep = false;
    bool inWorld = false;

    // Force-mode input since the last Step, and the impulse (force times the
    // game time it acted for) banked but not yet simulated.
    btVector3 pendingForce{0, 0, 0};
    btVector3 pendingTorque{0, 0, 0};
    btVector3 bankedForceImpulse{0, 0, 0};
    btVector3 bankedTorqueImpulse{0, 0, 0};

    // Kinematic move in progress: spread from `moveFrom` to `moveTarget` over
    // the fixed steps of the next Step.
    bool hasMoveTarget = false;
    btTransform moveFrom = btTransform::getIdentity();
    btTransform moveTarget = btTransform::getIdentity();

    // Pose at the start of the last fixed step, for render interpolation.
    btTransform previous = btTransform::getIdentity();
};

// Keeps pairs out of the broadphase that could never produce a useful
// contact: layer masks that exclude each other, two immovable objects
// (static or kinematic), and triggers, which push nothing.
struct LayerPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's default pools hold 4 096 contact manifolds and collision algorithms,
// about 4 MB written through when the world is made (the title makes one too);
// a scene of ours keeps a few dozen pairs touching, and past the pools Bullet
// takes what it needs from the heap.
inline btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct PhysicsWorld::State {
    // Slot pools first: members die in reverse order, so the Bullet world is
    // torn down while the objects it still lists are alive.
    SlotPool<ColliderSlot, ColliderTag> colliders;
    SlotPool<BodySlot, BodyTag> bodies;

    LayerPairFilter pairFilter; // outlives the pair cache pointing at it
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    double accumulator = 0.0;
};

} // namespace pf
