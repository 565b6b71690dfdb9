/*
 * Start builds the boxes as children of the burst and gives each a random world velocity; Update
 * then moves and fades them together from one shared age. Destroying the burst's object at the end
 * takes the children with it.
 */
#include "platform/fps/FPParticleBurst.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/fps/FPBoxModel.h"
#include "platform/render/MeshRenderer.h"

namespace pf {

void FPParticleBurst::Start() {
    const glm::vec3 out = transform().forward();
    const glm::vec3 side = transform().right();
    const glm::vec3 up = transform().up();
    // A negative count cast straight to size_t would become a huge reservation.
    bits_.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Overlay shading blends, so the fade shows; each bit fades its own material.
        auto material = FPBoxModel::Colored(color, Shading::Overlay);
        GameObject* o = FPBoxModel::AddBox(*gameObject(), "bit", glm::vec3(0.0f), glm::vec3(size), material);
        // Normalizing makes spread change only the direction; the speed comes from the second
        // random draw alone.
        glm::vec3 dir = out + side * Random::Range(-spread, spread) + up * Random::Range(-spread, spread);
        bits_.push_back({o, material, glm::normalize(dir) * Random::Range(minSpeed, maxSpeed)});
    }
}

void FPParticleBurst::Update() {
    const float dt = Engine::Get().time().deltaTime;
    if (dt <= 0.0f) return;
    age_ += dt;
    if (age_ >= lifetime) {
        Engine::Get().Destroy(gameObject());
        return;
    }
    // With color.a 1 and lifetime 0.6, age 0.3 gives alpha 0.5. The check above has already
    // returned for a lifetime of 0, so this never divides by it.
    const float alpha = color.a * (1.0f - age_ / lifetime);
    // Velocities are in the world; the bits are children, moved in the burst's space.
    const glm::quat toLocal = glm::inverse(transform().rotation());
    for (Bit& b : bits_) {
        GameObject* o = b.object.get();
        if (!o) continue;
        b.velocity.y -= gravity * dt;
        o->transform().localPosition += toLocal * (b.velocity * dt);
        b.material->color.a = alpha;
    }
}

} // namespace pf
