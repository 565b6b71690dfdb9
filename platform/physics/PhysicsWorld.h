#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

class btCollisionObject;

namespace pf {

struct QueryRules;

// The game's physics scene over Bullet: static colliders (primitives and
// rebuildable triangle meshes), rigid bodies and scene queries.
//
// Objects are addressed by ColliderId / BodyId handles; the world owns every
// Bullet object. A call with a stale or null handle does nothing and returns
// false (or a default value), so game code may hold handles to objects that
// have since been removed. No Bullet header is included here.
//
// Every change to a collider or body (create, rebuild, move, layer change) is
// visible to queries immediately, without a Step in between.
class PhysicsWorld {
public:
    explicit PhysicsWorld(glm::vec3 gravity = glm::vec3(0.0f, -9.81f, 0.0f));
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Simulation -----------------------------------------------------------

    glm::vec3 Gravity() const;

    // Advances by `dt` seconds of game time in fixed steps of kFixedTimeStep,
    // carrying the remainder to the next call. At most kMaxSubSteps run per
    // call; a longer backlog (a hitch) is dropped. Returns the steps run.
    int Step(float dt);
    // Exactly one fixed step, for tests and engine-driven fixed loops.
    void FixedStep();
    // How far game time is into the next fixed step, 0..1, for interpolation.
    float InterpolationAlpha() const;

    // --- Static colliders -----------------------------------------------------

    ColliderId CreateCollider(const ColliderDesc& desc);
    // Static triangle mesh, three indices per triangle, vertices in the local
    // frame of desc.pose. The data is copied. An empty mesh gives a valid
    // collider that collides with nothing until it is given triangles.
    // Returns a null id if the mesh data is invalid (index out of range, index
    // count not a multiple of three, non-finite vertex).
    ColliderId CreateMeshCollider(std::span<const glm::vec3> vertices, std::span<const int32_t> indices,
                                  const MeshColliderDesc& desc);
    // Replaces the triangles of a mesh collider, reusing its buffers; meant for
    // terrain edits. Invalid data or a non-mesh collider returns false and
    // leaves the old mesh in place.
    bool ReplaceMesh(ColliderId id, std::span<const glm::vec3> vertices, std::span<const int32_t> indices);
    bool ClearMesh(ColliderId id);
    int MeshTriangleCount(ColliderId id) const;

    bool RemoveCollider(ColliderId id);
    bool IsValid(ColliderId id) const;

    bool SetColliderPose(ColliderId id, const Pose& pose);
    Pose ColliderPose(ColliderId id) const;
    uint64_t ColliderUserData(ColliderId id) const;

    // --- Rigid bodies ---------------------------------------------------------

    BodyId CreateBody(const BodyDesc& desc);
    bool RemoveBody(BodyId id);
    bool IsValid(BodyId id) const;

    // Places the body instantly, without sweeping or pushing anything. Dynamic
    // bodies keep their velocity unless zeroVelocity is set.
    bool TeleportBody(BodyId id, const Pose& pose, bool zeroVelocity = false);
    // Kinematic bodies only: the body travels to `target` over the next Step,
    // spread across its fixed steps, and pushes dynamic bodies on the way.
    // Queries see the body at the target straight away.
    bool MoveKinematic(BodyId id, const Pose& target);
    Pose BodyPose(BodyId id) const;
    // Pose blended between the last two fixed steps by InterpolationAlpha(),
    // for smooth rendering when frames and physics steps do not line up.
    Pose InterpolatedBodyPose(BodyId id) const;

    bool SetLinearVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 LinearVelocity(BodyId id) const;
    glm::vec3 AngularVelocity(BodyId id) const;

    // Force mode: the force acts for the game time of the next Step(dt) (an
    // impulse of force * dt), delivered over the fixed steps that Step runs,
    // or over the next ones if it runs none; FixedStep applies it for one fixed
    // step. Calling it every frame therefore pushes the same at any frame rate.
    // Impulse mode changes the velocity at once. Ignored by kinematic bodies.
    bool AddForce(BodyId id, glm::vec3 force, ForceMode mode = ForceMode::Force);
    bool AddForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);

    bool SetKinematic(BodyId id, bool kinematic);
    bool IsKinematic(BodyId id) const;
    bool SetFreezeRotation(BodyId id, bool frozen);
    bool SetBodyShape(BodyId id, const Shape& shape);
    uint64_t BodyUserData(BodyId id) const;

    // --- Queries --------------------------------------------------------------
    // `direction` need not be normalised; a zero direction finds nothing.
    // maxDistance may be kInfinity. Triggers are skipped unless the filter asks
    // for them.

    std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  const QueryFilter& filter = {}) const;

    // Sweeps a sphere; `distance` of the hit is how far the centre travelled.
    // By default a sphere that already overlaps something at `origin` reports
    // the deepest overlap at distance 0 (normal pushing the sphere out) instead
    // of sweeping past it.
    std::optional<RayHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                     const QueryFilter& filter = {},
                                     StartOverlap startOverlap = StartOverlap::Report) const;
    // The same for any convex shape at any rotation (the rotation is kept
    // during the sweep). Only hits whose normal opposes the motion count.
    std::optional<RayHit> ShapeCast(const Shape& shape, const Pose& start, glm::vec3 direction, float maxDistance,
                                    const QueryFilter& filter = {},
                                    StartOverlap startOverlap = StartOverlap::Report) const;

    // userData of every object overlapping the sphere, each value once.
    std::vector<uint64_t> OverlapSphere(glm::vec3 center, float radius, const QueryFilter& filter = {}) const;
    // Penetrations of a shape placed at `pose`, for depenetration.
    std::vector<ShapeContact> ShapeContacts(const Shape& shape, const Pose& pose,
                                            const QueryFilter& filter = {}) const;

    // Sweeps the body's own shape straight down (the body itself is skipped):
    // the ground under it within maxDistance, at distance 0 when resting on
    // or sunk into it.
    std::optional<RayHit> ContactBelow(BodyId id, float maxDistance, const QueryFilter& filter = {}) const;

    size_t ColliderCount() const;
    size_t BodyCount() const;

private:
    struct State;
    struct ColliderSlot;
    struct BodySlot;

    void Substep(int index, int count);
    void BankForces(float dt);
    void ClearBankedForces();
    void Relink(ColliderSlot& slot);
    void Relink(BodySlot& slot);
    void Unlink(ColliderSlot& slot);
    void Unlink(BodySlot& slot);
    void WakeBodiesTouching(const btCollisionObject& object);
    void ApplyMassProperties(BodySlot& slot);
    RayHit MakeHit(const void* bulletObject) const;
    QueryRules RulesFor(const QueryFilter& filter) const;
    std::optional<RayHit> StartOverlapHit(const Shape& shape, const Pose& start, glm::vec3 direction,
                                          const QueryFilter& filter, StartOverlap mode) const;

    std::unique_ptr<State> m_state;
};

} // namespace pf
