#pragma once
// A camera on a scene object. The render system draws from the first active camera
// whose object is tagged "MainCamera".
#include "platform/engine/ComponentT.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace pf {

class CameraComponent : public ComponentT<CameraComponent> {
public:
    Camera lens;
    glm::vec4 skyColor{0.55f, 0.75f, 0.95f, 1.0f};

    // Pixel from the bottom-left of the screen; uses the current screen size.
    Ray ScreenPointToRay(const glm::vec2& pixel) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    // The main camera of the scene, or null.
    static CameraComponent* Main();
};

} // namespace pf
