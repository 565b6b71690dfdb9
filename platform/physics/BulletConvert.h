/*
 * Converts vectors, rotations and poses between glm and Bullet, the pose versions being built from
 * the other two.
 */
#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsTypes.h"

namespace pf {

inline btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }

inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
// glm's constructor takes w first, Bullet's takes it last.
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
// btTransform holds its rotation as a matrix, so the quaternion is recomputed here and may come
// back negated, which is the same rotation.
inline Pose ToPose(const btTransform& t) { return Pose{ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }

} // namespace pf
