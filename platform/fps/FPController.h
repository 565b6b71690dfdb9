#pragma once
// Walks the player: a character capsule driven by the event bus. The move vector
// (x sideways, y ahead) is taken relative to the object's yaw and scaled by the
// walk, run or crouch speed; Jump leaves the ground with `jumpSpeed`; Crouch lowers
// the capsule. Gravity is the physics world's. The capsule stands on and is blocked
// by colliders of `collisionMask` and climbs nothing higher than a small step, so a
// block in the way is jumped onto, not walked up.
//
// Rules it adds to the bus: no jump off the ground, no run while crouching (and a
// crouch ends a run).
//
// The object's position is the capsule's feet.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"
#include "platform/fps/FPEventBus.h"
#include "platform/physics/PhysicsTypes.h"

namespace pf {

class CharacterCapsule;

class FPController : public ComponentT<FPController>, public FPEventHandler {
public:
    float walkSpeed = 4.0f;    // units per second
    float runSpeed = 7.0f;
    float crouchSpeed = 2.0f;
    float jumpSpeed = 6.0f;    // upward speed at take-off: clears a one-unit block
    float radius = 0.3f;
    float height = 1.8f;
    float crouchHeight = 1.2f;
    float eyeHeight = 1.6f;        // camera height above the feet, standing
    float crouchEyeHeight = 1.0f;
    // Not the player's own layer, pickups, triggers or debris.
    uint32_t collisionMask = ~(LayerBit(26) | LayerBit(27) | LayerBit(29) | LayerBit(30));

    FPController();
    ~FPController() override;
    // A copy makes its own capsule when it starts.
    FPController(const FPController& o);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void BindEvents(FPEventBus& bus, const void* owner) override;

    // Moves the feet there at once and stops all motion.
    void Teleport(const glm::vec3& feet);
    bool Grounded() const;
    glm::vec3 Velocity() const;
    // The capsule's centre, height and radius now (crouching changes the height).
    glm::vec3 Center() const;
    float CurrentHeight() const;
    float EyeHeight() const;
    CharacterCapsule* capsule() const { return capsule_.get(); }

private:
    glm::vec3 WantedVelocity() const;
    Ref<FPEventBus> bus_;
    std::unique_ptr<CharacterCapsule> capsule_;
};

} // namespace pf
