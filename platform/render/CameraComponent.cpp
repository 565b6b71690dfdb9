/*
 * Supplies a lens with its object's pose and its own viewport size for screen and world
 * conversions, and finds the scene's main camera.
 */
#include "platform/render/CameraComponent.h"

#include "platform/engine/Engine.h"

namespace pf {

Ray CameraComponent::ScreenPointToRay(const glm::vec2& pixel) const {
    glm::ivec2 vp = lens.viewport();
    return lens.ScreenPointToRay(pixel, vp.x, vp.y, transform().position(), transform().rotation());
}

glm::vec3 CameraComponent::WorldToScreenPoint(const glm::vec3& world) const {
    glm::ivec2 vp = lens.viewport();
    return lens.WorldToScreenPoint(world, vp.x, vp.y, transform().position(), transform().rotation());
}

CameraComponent* CameraComponent::Main() {
    if (!Engine::Exists()) return nullptr;
    for (GameObject* o : Engine::Get().FindGameObjectsWithTag("MainCamera")) {
        // Disabled or inactive cameras are passed over, so a tagged object alone doesn't guarantee
        // a result.
        if (auto* c = o->GetComponent<CameraComponent>(); c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

} // namespace pf
