#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/physics/PhysicsTypes.h"

namespace pf {

class PhysicsWorld;

struct CharacterDesc {
    float radius = 0.3f;
    // Full capsule heights, caps included.
    float height = 1.8f;
    float crouchHeight = 1.2f;
    // Ledges up to this height are walked onto. Must stay well below a block
    // (1.0) or the character would climb walls without jumping.
    float stepHeight = 0.25f;
    // While grounded the character follows the floor down by up to this much
    // per move (slopes, small steps) instead of launching into the air.
    float groundSnap = 0.25f;
    float maxSlopeDegrees = 50.0f;
    // Gap kept between the capsule and every surface so sweeps never start in
    // contact; the capsule rests this far above the floor.
    float skinWidth = 0.02f;
    // Multiplies the world's gravity for this character alone (a motor with a
    // gravity setting of its own).
    float gravityScale = 1.0f;
    // Layers the character collides with.
    uint32_t collisionMask = kAllLayers;
    // Layer and userData of the capsule body others' queries hit.
    uint32_t layer = 0;
    uint64_t userData = 0;
};

// Player and enemy movement: a capsule moved by our own collide-and-slide on
// convex sweeps rather than by the solver, so it never tips, bounces or
// jitters, and walks on triangle-mesh terrain. It is represented in the world
// by a kinematic body (so rays and other characters hit it, and it pushes
// dynamic props it overlaps) that follows every Update.
//
// Positions are the bottom of the capsule ("feet"). Gravity is the world's,
// times the desc's gravityScale.
// Call Update once per game-logic tick; long ticks are split internally.
class CharacterCapsule {
public:
    CharacterCapsule(PhysicsWorld& world, const CharacterDesc& desc, glm::vec3 feetPosition);
    ~CharacterCapsule();
    CharacterCapsule(CharacterCapsule&& other) noexcept;
    CharacterCapsule& operator=(CharacterCapsule&& other) noexcept;
    CharacterCapsule(const CharacterCapsule&) = delete;
    CharacterCapsule& operator=(const CharacterCapsule&) = delete;

    // Desired horizontal velocity; the y component is ignored.
    void SetWalkVelocity(glm::vec3 velocity);
    // Leaves the ground with the given upward speed. False when airborne.
    bool Jump(float upwardSpeed);
    // Crouching takes effect at once; standing up waits until there is room.
    void SetCrouching(bool crouch);

    void Update(float dt);
    // Moves there instantly and stops vertical motion; the ground is probed
    // right away so IsGrounded() is meaningful before the next Update.
    void Teleport(glm::vec3 feetPosition);

    glm::vec3 FeetPosition() const { return m_feet; }
    glm::vec3 Center() const { return m_feet + glm::vec3(0.0f, 0.5f * m_height, 0.0f); }
    // Velocity actually achieved over the last Update.
    glm::vec3 Velocity() const { return m_velocity; }
    float VerticalSpeed() const { return m_verticalSpeed; }
    bool IsGrounded() const { return m_grounded; }
    glm::vec3 GroundNormal() const { return m_groundNormal; }
    bool IsCrouching() const { return m_crouching; }
    float Height() const { return m_height; }
    float Radius() const { return m_desc.radius; }
    BodyId Body() const { return m_body; }

private:
    struct SlideResult {
        bool hitCeiling = false;
    };

    void Step(float dt);
    void GroundMove(glm::vec3 motion);
    // Distance covered along the horizontal part of `motion`.
    float Progress(glm::vec3 start, glm::vec3 motion) const;
    static float Progress(glm::vec3 start, glm::vec3 motion, glm::vec3 end);
    void AirMove(glm::vec3 walk, float rise);
    SlideResult Slide(glm::vec3 motion);
    glm::vec3 SlidePlane(glm::vec3 normal, glm::vec3 dir) const;
    // Drops onto walkable ground within maxDrop whose contact is no higher
    // than maxGroundY; false (and no move) if there is none.
    bool Settle(float maxDrop, float maxGroundY = INFINITY);
    glm::vec3 SurfaceNormal(const RayHit& contact) const;
    void Depenetrate();
    bool ProbeGround(float distance);
    void TryStand();
    void SetHeight(float height);

    std::optional<RayHit> Sweep(glm::vec3 direction, float distance) const;
    std::optional<RayHit> SweepVertical(glm::vec3 direction, float distance) const;
    Shape CapsuleShape() const;
    Pose PoseAt(glm::vec3 feet) const;
    QueryFilter Filter() const;
    bool IsWalkable(glm::vec3 normal) const;

    PhysicsWorld* m_world = nullptr;
    CharacterDesc m_desc;
    BodyId m_body{};
    float m_walkableCos = 0.0f;

    glm::vec3 m_feet{0.0f};
    glm::vec3 m_walk{0.0f};
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_groundNormal{0.0f, 1.0f, 0.0f};
    float m_verticalSpeed = 0.0f;
    float m_height = 0.0f;
    bool m_grounded = false;
    bool m_crouching = false;
    bool m_wantsStand = false;
};

} // namespace pf
