#pragma once
// Perspective camera in the game's left-handed frame: x right, y up, +z forward.
// The camera holds only lens settings; its pose (position, rotation) comes from
// whoever owns it, so the same camera can be asked about any pose.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pf {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.05f;
    float farPlane = 500.0f;

    void SetViewport(int width, int height);
    glm::ivec2 viewport() const { return viewport_; }
    float aspect() const;

    static glm::mat4 View(const glm::vec3& position, const glm::quat& rotation);
    // Clip depth -1..1 (GL), for the current viewport's aspect or a given one.
    glm::mat4 Projection() const;
    glm::mat4 Projection(int width, int height) const;

    // Pixel coordinates start at the bottom-left corner of the viewport, as the
    // input layer reports the pointer; pixel centres sit at +0.5. The ray starts
    // at the camera position.
    Ray ScreenPointToRay(const glm::vec2& pixel, int width, int height, const glm::vec3& position,
                         const glm::quat& rotation) const;
    // Returns (pixel x, pixel y from the bottom, distance in front of the
    // camera along its forward axis); z <= 0 means the point is behind.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int width, int height,
                                 const glm::vec3& position, const glm::quat& rotation) const;

private:
    glm::ivec2 viewport_{1280, 720};
};

} // namespace pf
