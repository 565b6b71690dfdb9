/*
 * Turns a Shape into a Bullet box, sphere or capsule, falling back to a sphere for an unlisted
 * kind.
 */
#include "platform/physics/ShapeFactory.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletConvert.h"

namespace pf {

namespace {

constexpr float kMinSize = 1e-3f;
// Bullet's default margin is 0.04; small boxes get a proportional one so the
// rounded corners stay inside the box.
constexpr float kBoxMargin = 0.04f;

} // namespace

std::unique_ptr<btConvexShape> CreateConvexShape(const Shape& shape) {
    switch (shape.kind) {
        case Shape::Kind::Box: {
            glm::vec3 half = glm::max(shape.halfExtents, glm::vec3(kMinSize));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // A fifth of the smallest half extent, capped: 0.1 gives 0.02, and 0.2 or more gives
            // 0.04.
            box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case Shape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, kMinSize));
        case Shape::Kind::Capsule: {
            float radius = std::max(shape.radius, kMinSize);
            // Bullet wants the length between the cap centres: height 1.8 with radius 0.3 gives
            // 1.2. A height below the diameter gives 0, which is a sphere.
            float cylinder = std::max(shape.height - 2.0f * radius, 0.0f);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(std::max(shape.radius, kMinSize));
}

} // namespace pf
