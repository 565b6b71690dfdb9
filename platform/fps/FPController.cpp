/*
 * Drives a character capsule from the event bus and copies its feet position back to the object.
 * Awake finds the bus, which OnEnable needs in order to register, and Start builds the capsule
 * from the settings as they are then. BindEvents adds the jump, run and crouch rules as callbacks,
 * while Update reads the resulting state each frame. Until a capsule exists, Update does nothing
 * and the queries answer from the object's position and the standing sizes.
 */
#include "platform/fps/FPController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/PhysicsSystem.h"

namespace pf {

FPController::FPController() = default;
FPController::~FPController() = default;

FPController::FPController(const FPController& o)
    : ComponentT<FPController>(o), walkSpeed(o.walkSpeed), runSpeed(o.runSpeed), crouchSpeed(o.crouchSpeed),
      jumpSpeed(o.jumpSpeed), radius(o.radius), height(o.height), crouchHeight(o.crouchHeight),
      eyeHeight(o.eyeHeight), crouchEyeHeight(o.crouchEyeHeight), collisionMask(o.collisionMask) {}

void FPController::Awake() { bus_ = gameObject()->GetComponentInParent<FPEventBus>(); }

void FPController::OnEnable() {
    if (bus_) bus_->Register(this);
}

void FPController::OnDisable() {
    if (bus_) bus_->Unregister(this);
}

void FPController::Start() {
    PhysicsSystem* physics = PhysicsSystem::Current();
    if (!physics) {
        // The capsule stays null after this, so the player stands still and Grounded() stays
        // false, which also blocks the jump.
        Log::Error("FPController on " + gameObject()->name + ": no physics system, the player cannot move");
        return;
    }
    CharacterDesc desc;
    desc.radius = radius;
    desc.height = height;
    desc.crouchHeight = crouchHeight;
    desc.collisionMask = collisionMask;
    desc.layer = uint32_t(gameObject()->layer);
    capsule_ = std::make_unique<CharacterCapsule>(physics->world(), desc, transform().position());
}

void FPController::OnDestroy() { capsule_.reset(); }

void FPController::BindEvents(FPEventBus& bus, const void* owner) {
    // These callbacks hold this controller and references to the bus's own activities, so they
    // must not outlive either.
    bus.Jump.AddStartCondition(owner, [this](const FPActivity&) { return Grounded(); });
    bus.Jump.OnStart(owner, [this](const FPActivity&) {
        if (capsule_) capsule_->Jump(jumpSpeed);
    });
    FPActivity& crouch = bus.Crouch;
    bus.Run.AddStartCondition(owner, [&crouch](const FPActivity&) { return !crouch.Active(); });
    FPActivity& run = bus.Run;
    // The start condition above only bars a new run; one already going has to be stopped here.
    bus.Crouch.OnStart(owner, [&run](const FPActivity&) { run.Stop(); });
}

glm::vec3 FPController::WantedVelocity() const {
    if (!bus_) return glm::vec3(0.0f);
    glm::vec2 input = bus_->InputMoveVector.Get();
    float len = glm::length(input);
    if (len < 1e-4f) return glm::vec3(0.0f);
    // An input of (1, 1) shrinks to about (0.71, 0.71), while shorter ones keep their length: 0.5
    // ahead at walk speed 4 gives 2 units per second.
    if (len > 1.0f) input /= len;  // diagonals are no faster
    // Only the yaw counts: the object may be tilted by nothing else, but be safe.
    glm::vec3 fwd = transform().forward();
    fwd.y = 0.0f;
    fwd = glm::dot(fwd, fwd) > 1e-8f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
    // The forward direction turned a quarter in the ground plane: forward (0, 0, 1) gives right
    // (1, 0, 0).
    const glm::vec3 right(fwd.z, 0.0f, -fwd.x);
    float speed = walkSpeed;
    // Crouch is tested first, so it decides the speed if both activities are on.
    if (bus_->Crouch.Active()) speed = crouchSpeed;
    else if (bus_->Run.Active()) speed = runSpeed;
    return (right * input.x + fwd * input.y) * speed;
}

void FPController::Update() {
    if (!capsule_) return;
    const float dt = Engine::Get().time().deltaTime;
    if (dt <= 0.0f) return;
    // Crouch state and wanted velocity are set before the step so that it uses this frame's input,
    // and the position is copied after it so the object does not trail the capsule.
    capsule_->SetCrouching(bus_ && bus_->Crouch.Active());
    capsule_->SetWalkVelocity(WantedVelocity());
    capsule_->Update(dt);
    transform().setPosition(capsule_->FeetPosition());
}

void FPController::Teleport(const glm::vec3& feet) {
    transform().setPosition(feet);
    // The capsule has to move as well, or the next Update would copy its old feet position back
    // over the object.
    if (capsule_) capsule_->Teleport(feet);
}

bool FPController::Grounded() const { return capsule_ && capsule_->IsGrounded(); }

glm::vec3 FPController::Velocity() const { return capsule_ ? capsule_->Velocity() : glm::vec3(0.0f); }

glm::vec3 FPController::Center() const {
    return capsule_ ? capsule_->Center() : transform().position() + glm::vec3(0.0f, 0.5f * height, 0.0f);
}

float FPController::CurrentHeight() const { return capsule_ ? capsule_->Height() : height; }

// Asks the capsule rather than the Crouch activity, so the eye stays low for as long as the
// capsule itself reports crouching.
float FPController::EyeHeight() const { return capsule_ && capsule_->IsCrouching() ? crouchEyeHeight : eyeHeight; }

} // namespace pf
