#pragma once
// The first-person camera: sits on the camera object under the player, turns the
// player (yaw) and itself (pitch) with the mouse, follows the controller's eye
// height and narrows the view while the Zoom activity runs.
//
// Mouse look reads the "Mouse X" / "Mouse Y" axes while the bus is not paused,
// gameplay input is allowed and the pointer belongs to the game (cursor locked, or
// touch play, where those axes carry the look area's drag). The raw motion is
// averaged over the last `MouseSmoothSteps` frames, each older frame weighing
// `MouseSmoothWeight` times the one after it; with acceleration on, motion beyond
// `MouseAccelerationThreshold` per frame is amplified.
//
// `Pitch` (degrees, positive looks down) and the yaw are the camera's own: set them
// and the view follows on the next frame.
#include <array>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"
#include "platform/fps/FPEventBus.h"

namespace pf {

class CameraComponent;
class FPController;

class FPCamera : public ComponentT<FPCamera> {
public:
    static constexpr int kMaxSmoothSteps = 10;

    glm::vec2 MouseSensitivity{5.0f, 5.0f};  // degrees per unit of the mouse axes
    bool MouseAcceleration = false;
    bool InvertY = false;                    // the mouse up looks down
    float MouseAccelerationThreshold = 0.4f;
    float Pitch = 0.0f;                      // degrees
    float PitchMin = -80.0f;                 // looking up
    float PitchMax = 80.0f;                  // looking down
    float RenderingFieldOfView = 60.0f;
    float ZoomFieldOfView = 40.0f;
    float ZoomSpeed = 8.0f;                  // how fast the view narrows and widens, 1/s

    FPCamera() = default;
    FPCamera(const FPCamera& o);

    int MouseSmoothSteps() const { return smoothSteps_; }
    void SetMouseSmoothSteps(int steps);     // clamped to 1..10
    float MouseSmoothWeight() const { return smoothWeight_; }
    void SetMouseSmoothWeight(float weight); // clamped to 0..1

    float Yaw() const { return yaw_; }
    void SetYaw(float degrees);

    // Puts the current pitch and yaw onto the camera and the player now.
    void ApplyRotation();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool LookAllowed() const;
    glm::vec2 SmoothedLook(glm::vec2 raw);
    Transform* Body() const;  // the object the yaw turns: the parent, or the camera itself

    int smoothSteps_ = 10;
    float smoothWeight_ = 0.5f;
    float yaw_ = 0.0f;
    std::array<glm::vec2, kMaxSmoothSteps> history_{};
    int historyNext_ = 0;
    Ref<FPEventBus> bus_;
    Ref<CameraComponent> lens_;
    Ref<FPController> controller_;
};

} // namespace pf
