/*
 * Stores a scene object's pose relative to its parent and works out the world pose on demand by
 * walking up the parents. Nothing is cached, so a change to a parent shows at once in its
 * children, at the cost of a walk per call. World setters convert into the parent's space before
 * storing. SetParent keeps parent_ and the children lists in step; both are plain pointers that
 * own nothing.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace pf {

glm::quat EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: roll, then pitch, then yaw. QuatToEuler depends on this
    // exact order.
    return qy * qx * qz;
}

static float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // A tiny negative angle such as -0.000001 plus 360 rounds to exactly 360 in a float; this
    // brings it back to 0.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float r12 = m[2][1];
    // r12 is minus the sine of the pitch. Rounding can push it just past 1, where asin would give
    // NaN.
    float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float y, z;
    if (std::abs(r12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking almost straight up or down, yaw and roll turn about the same axis and the terms
        // used above vanish. Roll is set to 0 and yaw takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(deg.x), Wrap360(deg.y), Wrap360(deg.z)};
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }

// Multiplies axis by axis and ignores rotation, so under a parent scaled (2,1,1) a child yawed by
// 90 degrees still reports (2,1,1), though it is its z axis that is stretched.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    localRotation = localRotation * EulerToQuat(eulerDegrees);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target closer than about 0.000001 gives no direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // Yaw and pitch straight from the direction keep roll at zero.
    float yaw = std::atan2(dir.x, dir.z);
    // Positive pitch tips forward down, hence the minus: a target straight above gives -90
    // degrees.
    float pitch = -std::asin(std::clamp(dir.y, -1.0f, 1.0f));
    (void)worldUp;
    setEulerAngles(glm::degrees(glm::vec3(pitch, yaw, 0.0f)));
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // no cycles
    // Read before the links change, because both go through parent_.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    if (parent_) parent_->DetachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // Only position and rotation are restored; localScale is kept, so an object moved under a
    // parent of scale 2 doubles in size.
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
    }
    owner_->HierarchyChanged();
}

// Counts the transform itself as its own child, which SetParent's cycle check can rely on.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

// An empty path returns this transform, and a missing name gives null. Among siblings of the same
// name the first one wins, with no return to try the others.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // The last part has no slash; npos + 1 would wrap to 0 and hand back the same path again.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* c : at->children_) {
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        }
        at = next;
    }
    return const_cast<Transform*>(at);
}

} // namespace pf
