/*
 * Turns mouse motion into a view direction and eases the lens between normal and zoomed width.
 * Awake takes the starting yaw and pitch from the scene pose. From then on those two numbers are
 * the truth: each Update adds the smoothed motion to them, and ApplyRotation overwrites the
 * transforms from them.
 */
#include "platform/fps/FPCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/fps/FPController.h"
#include "platform/input/Input.h"
#include "platform/render/CameraComponent.h"

namespace pf {

// The motion history and the component references are left at their defaults; Awake looks the
// references up again.
FPCamera::FPCamera(const FPCamera& o)
    : ComponentT<FPCamera>(o), MouseSensitivity(o.MouseSensitivity), MouseAcceleration(o.MouseAcceleration),
      InvertY(o.InvertY),
      MouseAccelerationThreshold(o.MouseAccelerationThreshold), Pitch(o.Pitch), PitchMin(o.PitchMin),
      PitchMax(o.PitchMax), RenderingFieldOfView(o.RenderingFieldOfView), ZoomFieldOfView(o.ZoomFieldOfView),
      ZoomSpeed(o.ZoomSpeed), smoothSteps_(o.smoothSteps_), smoothWeight_(o.smoothWeight_), yaw_(o.yaw_) {}

void FPCamera::SetMouseSmoothSteps(int steps) { smoothSteps_ = std::clamp(steps, 1, kMaxSmoothSteps); }

void FPCamera::SetMouseSmoothWeight(float weight) { smoothWeight_ = std::clamp(weight, 0.0f, 1.0f); }

void FPCamera::SetYaw(float degrees) {
    // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
    yaw_ = std::fmod(degrees, 360.0f);
    if (yaw_ < 0.0f) yaw_ += 360.0f;
}

Transform* FPCamera::Body() const {
    Transform* parent = transform().parent();
    return parent ? parent : &transform();
}

void FPCamera::Awake() {
    bus_ = gameObject()->GetComponentInParent<FPEventBus>();
    lens_ = GetComponent<CameraComponent>();
    controller_ = gameObject()->GetComponentInParent<FPController>();
    // Start from the pose the scene gave.
    SetYaw(Body()->eulerAngles().y);
    float x = transform().localEulerAngles().x;
    // Brings angles above 180 to the negative side: 350 becomes -10, a slight look up. Left at
    // 350, the clamp would throw the view down to PitchMax.
    Pitch = x > 180.0f ? x - 360.0f : x;
}

void FPCamera::Start() {
    if (lens_) lens_->lens.fieldOfView = RenderingFieldOfView;
    ApplyRotation();
}

bool FPCamera::LookAllowed() const {
    if (bus_ && (bus_->Pause.Get() || !bus_->AllowGameplayInput.Get())) return false;
    // A free pointer (in the browser: one the page has not been granted yet) is the
    // cursor's; its moves are no turn.
    return Input::pointerHeld() || Input::touchControlsActive();
}

glm::vec2 FPCamera::SmoothedLook(glm::vec2 raw) {
    history_[size_t(historyNext_)] = raw;
    glm::vec2 sum(0.0f);
    float weights = 0.0f, w = 1.0f;
    for (int i = 0; i < smoothSteps_; ++i) {
        // Walks back from the newest slot around the ring; adding the size keeps the index from
        // going negative, e.g. newest 1, i 3: (1 - 3 + 10) % 10 = 8.
        int slot = (historyNext_ - i + kMaxSmoothSteps) % kMaxSmoothSteps;
        sum += history_[size_t(slot)] * w;
        weights += w;
        w *= smoothWeight_;
    }
    historyNext_ = (historyNext_ + 1) % kMaxSmoothSteps;
    return weights > 0.0f ? sum / weights : raw;
}

void FPCamera::Update() {
    // While looking is barred, zeros still enter the history, so old motion fades out instead of
    // returning later.
    glm::vec2 raw(0.0f);
    if (LookAllowed()) raw = glm::vec2(Input::GetAxisRaw("Mouse X"), Input::GetAxisRaw("Mouse Y"));
    glm::vec2 look = SmoothedLook(raw);
    if (MouseAcceleration) {
        float speed = glm::length(look);
        // The factor is 1 at the threshold, so speed grows without a jump: at threshold 0.4,
        // motion of 0.8 is doubled to 1.6.
        if (speed > MouseAccelerationThreshold && MouseAccelerationThreshold > 0.0f)
            look *= speed / MouseAccelerationThreshold;
    }
    SetYaw(yaw_ + look.x * MouseSensitivity.x);
    const float pitchSign = InvertY ? 1.0f : -1.0f;  // by default the mouse up looks up
    Pitch += pitchSign * look.y * MouseSensitivity.y;
    ApplyRotation();

    if (controller_) transform().localPosition = glm::vec3(0.0f, controller_->EyeHeight(), 0.0f);
    if (lens_) {
        float target = bus_ && bus_->Zoom.Active() ? ZoomFieldOfView : RenderingFieldOfView;
        float dt = Engine::Get().time().deltaTime;
        float& fov = lens_->lens.fieldOfView;
        // Closes a share of the remaining gap. From 60 to 40 at speed 8 and 0.016 s, the first
        // step is 12.8%, down to 57.44. The cap of 1 stops a long frame from overshooting.
        fov += (target - fov) * std::min(1.0f, ZoomSpeed * dt);
    }
}

void FPCamera::ApplyRotation() {
    Pitch = std::clamp(Pitch, PitchMin, PitchMax);
    Transform* body = Body();
    if (body != &transform()) {
        body->setEulerAngles({0.0f, yaw_, 0.0f});
        transform().setLocalEulerAngles({Pitch, 0.0f, 0.0f});
    } else {
        transform().setEulerAngles({Pitch, yaw_, 0.0f});
    }
}

} // namespace pf
