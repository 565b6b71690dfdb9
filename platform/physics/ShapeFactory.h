#pragma once

#include <memory>

#include "platform/physics/PhysicsTypes.h"

class btConvexShape;

namespace pf {

// Builds the Bullet primitive for a Shape. Sizes are clamped to a small
// positive minimum so a zero or negative size from data cannot break Bullet.
std::unique_ptr<btConvexShape> CreateConvexShape(const Shape& shape);

} // namespace pf
