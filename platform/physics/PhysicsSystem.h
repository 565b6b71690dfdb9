#pragma once
// The physics world of the running game: steps it in the engine's fixed steps and
// ties its colliders and bodies to scene components. Queries answer with the
// component that was hit.
#include <unordered_map>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsWorld.h"

namespace pf {

class Collider;
class Component;
class GameObject;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body hit, or the body the collider belongs to
    GameObject* gameObject() const;
};

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    static PhysicsSystem* Current();
    PhysicsWorld& world() { return world_; }

    void FixedStep(float dt) override;

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit* hit) const;
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    uint32_t layerMask, RaycastHit* hit) const;

    // Bookkeeping for the components.
    uint64_t Register(Component* c);
    void Unregister(uint64_t userData);
    Component* Resolve(uint64_t userData) const;
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);

private:
    bool Fill(const std::optional<RayHit>& h, RaycastHit* out) const;

    PhysicsWorld world_;
    std::unordered_map<uint64_t, Ref<Component>> owners_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    uint64_t nextUser_ = 1;
};

// Shorthands for game code; they answer "no hit" when no physics system runs.
struct Physics {
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit* hit,
                           float maxDistance, uint32_t layerMask);
};

} // namespace pf
