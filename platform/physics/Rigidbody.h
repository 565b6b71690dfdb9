#pragma once
// A movable body. Its shape comes from a Box, Sphere or Capsule collider on the same
// object. After each physics step the body's pose is written to the transform; a
// transform moved by game code between steps teleports the body there.
#include "platform/engine/ComponentT.h"
#include "platform/physics/PhysicsTypes.h"

namespace pf {

class Rigidbody : public ComponentT<Rigidbody> {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float friction = 0.5f;
    float bounciness = 0.0f;

    Rigidbody() = default;
    Rigidbody(const Rigidbody& o)
        : ComponentT<Rigidbody>(o), mass(o.mass), isKinematic(o.isKinematic), useGravity(o.useGravity),
          freezeRotation(o.freezeRotation), drag(o.drag), angularDrag(o.angularDrag), friction(o.friction),
          bounciness(o.bounciness) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetKinematic(bool kinematic);
    void SetFreezeRotation(bool frozen);
    glm::vec3 velocity() const;
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // Moves the body and its object now, optionally stopping it.
    void Teleport(const glm::vec3& position, bool zeroVelocity);
    BodyId handle() const { return id_; }

private:
    friend class PhysicsSystem;
    void Release();
    void PushPoseIfMoved();
    void PullPose();

    BodyId id_{};
    uint64_t userData_ = 0;
    Pose lastPose_{};
};

} // namespace pf
