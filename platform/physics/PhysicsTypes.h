#pragma once

#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pf {

// Every collider and body sits on one of 32 layers (0..31; larger values wrap
// at creation and are refused by the Set*Layer calls); queries and body
// collision masks select layers by bit: an object is hit iff
// mask & (1u << layer).
inline constexpr uint32_t kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t LayerBit(uint32_t layer) { return 1u << (layer & (kLayerCount - 1)); }

// The simulation always advances in steps of this size so results do not
// depend on the frame rate.
inline constexpr float kFixedTimeStep = 0.02f;
inline constexpr int kMaxSubSteps = 8;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Small integer handle. The generation changes every time a slot is reused,
// so a handle kept after its object was removed is recognised as stale and
// every call taking it becomes a no-op instead of touching another object.
// A default-constructed handle is never valid.
template <class Tag>
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

using ColliderId = Handle<struct ColliderTag>;
using BodyId = Handle<struct BodyTag>;

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Convex primitive used by colliders, bodies and shape casts. Capsules stand
// along the local y axis; `height` is the full height, caps included.
struct Shape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };

    Kind kind = Kind::Sphere;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 1.0f;

    static Shape Box(glm::vec3 halfExtents) { return {Kind::Box, halfExtents, 0.0f, 0.0f}; }
    static Shape Sphere(float radius) { return {Kind::Sphere, glm::vec3(radius), radius, 2.0f * radius}; }
    static Shape Capsule(float radius, float height) {
        return {Kind::Capsule, glm::vec3(radius, 0.5f * height, radius), radius, height};
    }
};

struct ColliderDesc {
    Shape shape = Shape::Box(glm::vec3(0.5f));
    Pose pose;
    uint32_t layer = 0;
    // Triggers take part in queries that ask for them but never push bodies.
    bool trigger = false;
    uint64_t userData = 0;
};

struct MeshColliderDesc {
    Pose pose;
    uint32_t layer = 0;
    uint64_t userData = 0;
};

struct BodyDesc {
    Shape shape = Shape::Box(glm::vec3(0.5f));
    Pose pose;
    float mass = 1.0f;
    // Kinematic bodies have infinite mass and follow MoveKinematic targets.
    bool kinematic = false;
    bool gravity = true;
    // Upright characters and props that must not tip over.
    bool freezeRotation = false;
    // Fraction of velocity lost per second, 0..1.
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float friction = 0.5f;
    float restitution = 0.0f;
    uint32_t layer = 0;
    // Layers this body collides with during simulation (not used by queries).
    uint32_t collisionMask = kAllLayers;
    // Bodies the game drives must never fall asleep under it; props may.
    bool allowSleep = false;
    uint64_t userData = 0;
};

enum class ForceMode : uint8_t {
    Force,   // newtons, applied over the next simulated step(s)
    Impulse, // newton-seconds, changes the velocity immediately
};

// What a shape cast does when the shape already overlaps something at its
// start position.
enum class StartOverlap : uint8_t {
    Report,         // report the deepest overlap as a hit at distance 0
    ReportOpposing, // only overlaps whose normal opposes the cast direction
    Ignore,         // let the sweep decide (callers that depenetrate first)
};

struct QueryFilter {
    uint32_t layerMask = kAllLayers;
    bool hitTriggers = false;
    // Skipped by the query, e.g. the caster's own body.
    BodyId ignoreBody{};

    QueryFilter() = default;
    // Implicit on purpose: a bare mask reads best at call sites.
    QueryFilter(uint32_t mask) : layerMask(mask) {}
};

// Nearest hit of a ray or shape cast. Exactly one of collider/body is set.
struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Along the ray; for shape casts, how far the shape's centre travelled.
    float distance = 0.0f;
    ColliderId collider{};
    BodyId body{};
    uint64_t userData = 0;
};

// One penetration found by ShapeContacts. `normal` points out of the other
// object, i.e. the direction that pushes the query shape free.
struct ShapeContact {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
    ColliderId collider{};
    BodyId body{};
    uint64_t userData = 0;
};

} // namespace pf
