#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace pf {

void Camera::SetViewport(int width, int height) {
    if (width > 0 && height > 0) viewport_ = {width, height};
}

float Camera::aspect() const { return float(viewport_.x) / float(viewport_.y); }

glm::mat4 Camera::View(const glm::vec3& position, const glm::quat& rotation) {
    // The camera's local axes are the world's axes turned by its rotation, so the
    // view matrix is just the inverse of its pose.
    const glm::mat3 invRotation = glm::mat3_cast(glm::conjugate(rotation));
    glm::mat4 view(invRotation);
    view[3] = glm::vec4(-(invRotation * position), 1.0f);
    return view;
}

glm::mat4 Camera::Projection(int width, int height) const {
    const float a = (width > 0 && height > 0) ? float(width) / float(height) : aspect();
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearPlane, farPlane);
}

glm::mat4 Camera::Projection() const { return Projection(viewport_.x, viewport_.y); }

Ray Camera::ScreenPointToRay(const glm::vec2& pixel, int width, int height, const glm::vec3& position,
                             const glm::quat& rotation) const {
    const float w = float(width > 0 ? width : viewport_.x);
    const float h = float(height > 0 ? height : viewport_.y);
    const glm::vec2 ndc(pixel.x / w * 2.0f - 1.0f, pixel.y / h * 2.0f - 1.0f);
    // Straight from the lens instead of inverting the projection: exact, and the
    // direction does not depend on the near plane.
    const float tanHalf = glm::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 local(ndc.x * tanHalf * (w / h), ndc.y * tanHalf, 1.0f);
    // Every ray of a perspective lens leaves the eye, so reach distances measured
    // along it are distances from the player's eye.
    return Ray{position, glm::normalize(rotation * local)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int width, int height,
                                     const glm::vec3& position, const glm::quat& rotation) const {
    const float w = float(width > 0 ? width : viewport_.x);
    const float h = float(height > 0 ? height : viewport_.y);
    const glm::vec4 clip = Projection(int(w), int(h)) * View(position, rotation) * glm::vec4(world, 1.0f);
    // For a perspective matrix clip.w is the view-space depth.
    const float depth = clip.w;
    if (glm::abs(depth) < 1e-7f) return {w * 0.5f, h * 0.5f, 0.0f};
    const glm::vec2 ndc = glm::vec2(clip) / depth;
    return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, depth};
}

} // namespace pf
