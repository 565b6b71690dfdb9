/*
 * Wraps engine calls and vector math for other components. Delayed removal goes through FPTimer,
 * so it follows game time. Directions too short to use give a neutral result instead of a division
 * by zero.
 */
#include "platform/fps/FPUtility.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/fps/FPTimer.h"

namespace pf {

GameObject* FPUtility::Instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation) {
    return Engine::Exists() ? Engine::Get().Instantiate(source, position, rotation) : nullptr;
}

void FPUtility::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay <= 0.0f) {
        object->engine().Destroy(object);
        return;
    }
    Ref<GameObject> target(object);
    // The object is also passed as owner, so the callback is dropped if the object goes first.
    FPTimer::In(
        delay,
        [target] {
            if (GameObject* o = target.get()) o->engine().Destroy(o);
        },
        nullptr, object);
}

glm::quat FPUtility::LookRotation(const glm::vec3& direction) {
    if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 d = glm::normalize(direction);
    float yaw = std::atan2(d.x, d.z);
    // Straight up, (0, 1, 0), gives a pitch of -90 degrees; the clamp keeps rounding from pushing
    // asin out of its domain.
    float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f));
    return EulerToQuat(glm::degrees(glm::vec3(pitch, yaw, 0.0f)));
}

float FPUtility::Angle(const glm::vec3& a, const glm::vec3& b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

// A fixed step of 0.02 gives 1, a step of 0.01 gives 2.
float FPTimeUtility::ForceScale() { return 0.02f / Time::fixedDeltaTime(); }

} // namespace pf
