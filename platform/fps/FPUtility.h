#pragma once
// Small helpers of the framework: copying template objects into the scene, removing
// objects later, rotations from directions, and the time-scale arithmetic that
// forces and timers use.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pf {

class GameObject;

struct FPUtility {
    // A live copy of `source` at the given pose; null when there is no engine.
    static GameObject* Instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation);
    // Removes the object at the end of this frame, or `delay` seconds of game time later.
    static void Destroy(GameObject* object, float delay = 0.0f);
    // The rotation whose forward axis points along `direction`, without roll; the
    // identity for a zero direction.
    static glm::quat LookRotation(const glm::vec3& direction);
    // Angle between two directions, degrees.
    static float Angle(const glm::vec3& a, const glm::vec3& b);
};

struct FPTimeUtility {
    // DamageForce-style pushes divide by the time scale and by how much slower than
    // the fixed rate physics runs (1 / (timeScale × 0.02 / fixedDeltaTime)); the
    // product is this, which stays finite at every time scale.
    static float ForceScale();
};

} // namespace pf
