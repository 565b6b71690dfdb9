#pragma once
// Walks a non-player body: its owner writes a wanted direction and a jump input, the
// motor moves a character capsule through the world and reports ground contact.
// Speeds, gravity and the jump are the motor's own settings, so small creatures can
// hop lightly while the player keeps the world's gravity.
//
// The direction is in world space; only its horizontal part counts and a longer one
// than 1 is cut to 1. A jump starts when the jump input is set while the motor stands
// on ground; holding the input jumps once, not on every landing. An input set up to
// `jumping.pressWindow` seconds before touching ground still jumps on landing.
//
// The object's position sits `feetOffset` above the capsule's feet. Moving the object
// from outside (a spawner, a fall-back respawn) puts the capsule there.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/physics/PhysicsTypes.h"

namespace pf {

class CharacterCapsule;

class CharacterMotor : public ComponentT<CharacterMotor> {
public:
    struct Movement {
        float maxSpeed = 2.0f;  // units per second along a direction of length 1
        float gravity = 20.0f;  // units per second², downward
    };
    struct Jumping {
        bool enabled = true;
        float baseHeight = 1.0f;   // units a jump rises above the take-off
        float pressWindow = 0.2f;  // seconds
    };

    bool canControl = true;
    glm::vec3 inputMoveDirection{0.0f};
    bool inputJump = false;
    Movement movement;
    Jumping jumping;

    float radius = 0.3f;
    float height = 1.0f;  // full capsule height, caps included
    float feetOffset = 0.0f;
    // The capsule's own body. Layer 2 keeps it out of the claws', shots' and sight
    // tests, which would otherwise stop at it before the collider the owner carries
    // to be hit.
    uint32_t bodyLayer = 2;
    // Terrain and everything solid, but not pickups, triggers, debris or the
    // player's own layer.
    uint32_t collisionMask = ~(LayerBit(26) | LayerBit(27) | LayerBit(29) | LayerBit(30));

    CharacterMotor();
    ~CharacterMotor() override;
    // A copy makes its own capsule when it starts.
    CharacterMotor(const CharacterMotor& o);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    bool IsGrounded() const;
    // Velocity achieved over the last step.
    glm::vec3 velocity() const;
    // The take-off speed that rises `jumping.baseHeight` under `movement.gravity`.
    float JumpSpeed() const;
    // Puts the object (and the capsule's feet below it) there and stops the fall.
    void Teleport(const glm::vec3& position);

private:
    void MakeCapsule();
    void FollowOutsideMove();
    void TryJump();
    glm::vec3 WalkVelocity() const;
    void WritePose();

    std::unique_ptr<CharacterCapsule> capsule_;
    glm::vec3 writtenLocal_{0.0f};  // where the motor last put the object
    bool pressed_ = false;          // the jump input was set on the last step
    bool armed_ = false;            // this press has not jumped yet
    double pressedAt_ = 0.0;
};

} // namespace pf
