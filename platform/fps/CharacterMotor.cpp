/*
 * Moves a scene object by means of a physics capsule: each Update feeds it the wanted direction
 * and jump, steps it, and copies its feet position back to the transform. The capsule is built
 * from the settings in Start or OnEnable and dropped on disable, so a later change of radius or
 * height waits for the next one. writtenLocal_ holds the last position written here, which is how
 * a move made by other code is noticed.
 */
#include "platform/fps/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/PhysicsSystem.h"

namespace pf {

CharacterMotor::CharacterMotor() = default;
CharacterMotor::~CharacterMotor() = default;

// Copies settings only. The capsule, the state of a jump press and the last written position
// belong to one body, so a copy builds its own capsule.
CharacterMotor::CharacterMotor(const CharacterMotor& o)
    : ComponentT<CharacterMotor>(o), canControl(o.canControl), inputMoveDirection(o.inputMoveDirection),
      inputJump(o.inputJump), movement(o.movement), jumping(o.jumping), radius(o.radius), height(o.height),
      feetOffset(o.feetOffset), bodyLayer(o.bodyLayer), collisionMask(o.collisionMask) {}

void CharacterMotor::Start() { MakeCapsule(); }

// Before Start has run, the capsule is left for Start to make.
void CharacterMotor::OnEnable() {
    // Back from being switched off: a new capsule where the object is now.
    if (isStarted() && !capsule_) MakeCapsule();
}

// An inactive creature must not stay in the world as an invisible obstacle.
void CharacterMotor::OnDisable() { capsule_.reset(); }

void CharacterMotor::OnDestroy() { capsule_.reset(); }

void CharacterMotor::MakeCapsule() {
    PhysicsSystem* physics = PhysicsSystem::Current();
    if (!physics) {
        Log::Error("CharacterMotor on " + gameObject()->name + ": no physics system, it cannot move");
        return;
    }
    PhysicsWorld& world = physics->world();
    CharacterDesc desc;
    desc.radius = radius;
    desc.height = height;
    desc.crouchHeight = height;
    desc.collisionMask = collisionMask;
    desc.layer = bodyLayer;
    // The capsule falls under the world's gravity; scale it to ours.
    const float worldDown = -world.Gravity().y;
    // World gravity times this scale equals movement.gravity: 20 wanted in a world of 10 gives 2.
    // Without a downward pull the scale is 0, which avoids dividing by zero.
    desc.gravityScale = worldDown > 1e-6f ? movement.gravity / worldDown : 0.0f;
    const glm::vec3 feet = transform().position() - glm::vec3(0.0f, feetOffset, 0.0f);
    capsule_ = std::make_unique<CharacterCapsule>(world, desc, feet);
    // Without this, the first Update would take the starting pose for an outside move.
    writtenLocal_ = transform().localPosition;
}

bool CharacterMotor::IsGrounded() const { return capsule_ && capsule_->IsGrounded(); }

glm::vec3 CharacterMotor::velocity() const { return capsule_ ? capsule_->Velocity() : glm::vec3(0.0f); }

// The speed that just reaches baseHeight, from v² = 2gh: gravity 20 and height 1.6 give 8.
// Negative settings count as 0.
float CharacterMotor::JumpSpeed() const {
    return std::sqrt(2.0f * std::max(movement.gravity, 0.0f) * std::max(jumping.baseHeight, 0.0f));
}

void CharacterMotor::Teleport(const glm::vec3& position) {
    transform().setPosition(position);
    writtenLocal_ = transform().localPosition;
    if (capsule_) capsule_->Teleport(position - glm::vec3(0.0f, feetOffset, 0.0f));
}

// A moving parent leaves the local position unchanged and so causes no teleport; WritePose then
// puts the object back at the capsule's world position.
void CharacterMotor::FollowOutsideMove() {
    // Compared in local space: what was written there reads back exactly.
    if (transform().localPosition == writtenLocal_) return;
    Teleport(transform().position());
}

// Needs a capsule, which Update has checked. pressed_ marks a press already seen, armed_ one not
// yet used. With a window of 0.2, a press at 5.0 in the air jumps on landing at 5.1, while landing
// at 5.3 uses it up without a jump.
void CharacterMotor::TryJump() {
    if (!inputJump || !canControl || !jumping.enabled) {
        pressed_ = armed_ = false;
        return;
    }
    const double now = Engine::Get().time().time;
    if (!pressed_) {
        pressed_ = armed_ = true;
        pressedAt_ = now;
    }
    if (!armed_ || !capsule_->IsGrounded()) return;
    armed_ = false;  // one jump a press, however long it is held
    if (now - pressedAt_ <= double(jumping.pressWindow)) capsule_->Jump(JumpSpeed());
}

glm::vec3 CharacterMotor::WalkVelocity() const {
    if (!canControl) return glm::vec3(0.0f);
    glm::vec3 dir(inputMoveDirection.x, 0.0f, inputMoveDirection.z);
    const float len = glm::length(dir);
    if (len < 1e-6f) return glm::vec3(0.0f);
    // Longer input is cut to length 1, so diagonals are no faster; shorter input is kept, and 0.5
    // walks at half speed.
    if (len > 1.0f) dir /= len;
    return dir * movement.maxSpeed;
}

void CharacterMotor::WritePose() {
    transform().setPosition(capsule_->FeetPosition() + glm::vec3(0.0f, feetOffset, 0.0f));
    writtenLocal_ = transform().localPosition;
}

void CharacterMotor::Update() {
    if (!capsule_) return;
    const float dt = Engine::Get().time().deltaTime;
    if (dt <= 0.0f) return;  // game time stands still: so does the body
    // The order matters: an outside move sets where the step starts, jump and walk must reach the
    // capsule before it steps, and the pose is read only afterwards.
    FollowOutsideMove();
    TryJump();
    capsule_->SetWalkVelocity(WalkVelocity());
    capsule_->Update(dt);
    WritePose();
}

} // namespace pf
