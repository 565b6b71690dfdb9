#pragma once
// A one-off burst of small boxes: on start it throws `count` little cubes out along
// its forward axis (the surface normal of an impact), lets them fly under gravity,
// fades them out and removes its whole object when `lifetime` is over. Impact dust,
// sparks and debris are copies of templates that carry one of these.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {

class Material;
class Transform;

class FPParticleBurst : public ComponentT<FPParticleBurst> {
public:
    int count = 6;
    float size = 0.06f;            // cube edge, world units
    float minSpeed = 0.5f;         // units per second
    float maxSpeed = 1.5f;
    float spread = 0.8f;           // sideways share of the throw, 0 straight out
    float gravity = 4.0f;          // units per second², downward
    float lifetime = 0.6f;         // seconds of game time
    glm::vec4 color{1.0f};

    FPParticleBurst() = default;
    // A copy is a fresh burst: its bits are made when it starts.
    FPParticleBurst(const FPParticleBurst& o)
        : ComponentT<FPParticleBurst>(o), count(o.count), size(o.size), minSpeed(o.minSpeed), maxSpeed(o.maxSpeed),
          spread(o.spread), gravity(o.gravity), lifetime(o.lifetime), color(o.color) {}

    void Start() override;
    void Update() override;

    float age() const { return age_; }
    size_t bitCount() const { return bits_.size(); }

private:
    struct Bit {
        Ref<GameObject> object;
        std::shared_ptr<Material> material;
        glm::vec3 velocity{0.0f};
    };
    std::vector<Bit> bits_;
    float age_ = 0.0f;
};

} // namespace pf
