/*
 * Checks the camera's conversions between pixels, world points and clip space, using plain
 * arithmetic with no window or GL context. Pixels start at the bottom left with y upwards, and an
 * unrotated camera looks along +z. ScreenPointToRay is tested first against known directions;
 * WorldToScreenPoint is then tested as its inverse and on its own axes. The viewport size and pose
 * are arguments of both calls, whereas the projection takes its aspect from SetViewport.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"

using namespace pf;

namespace {

constexpr int kW = 1280, kH = 720;
const glm::quat kIdentity(1, 0, 0, 0);

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST(CameraTest, CentreRayIsTheForwardAxisForAnyPose) {
    Camera cam;
    const glm::vec3 pos(3, 70, -2);
    // In a quaternion product the right factor applies first: the third pose rolls about z, which
    // leaves the forward axis alone, then pitches it up by 35 degrees.
    const glm::quat poses[] = {kIdentity, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)),
                               glm::angleAxis(glm::radians(-35.0f), glm::vec3(1, 0, 0)) *
                                   glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1))};
    for (const glm::quat& q : poses) {
        const Ray ray = cam.ScreenPointToRay({kW / 2.0f, kH / 2.0f}, kW, kH, pos, q);
        ExpectNear(ray.direction, q * glm::vec3(0, 0, 1));
        ExpectNear(ray.origin, pos);
    }
}

TEST(CameraTest, BottomLeftCornerRayPointsDownLeftAtTheLensAngles) {
    Camera cam;
    const Ray ray = cam.ScreenPointToRay({0, 0}, kW, kH, glm::vec3(0), kIdentity);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
    // Vertical half-angle is half the 60 degree field of view; horizontal one
    // follows the 16:9 aspect.
    const float tanHalf = glm::tan(glm::radians(30.0f));
    // Dividing by z cancels the normalisation and leaves the tangents: -0.577 vertically and
    // -0.577 * 1280 / 720, about -1.026, horizontally.
    EXPECT_NEAR(ray.direction.y / ray.direction.z, -tanHalf, 1e-5f);
    EXPECT_NEAR(ray.direction.x / ray.direction.z, -tanHalf * kW / kH, 1e-5f);
    EXPECT_GT(ray.direction.z, 0.0f);
}

TEST(CameraTest, WorldToScreenInvertsScreenPointToRay) {
    Camera cam;
    cam.fieldOfView = 75.0f;
    const glm::vec3 pos(10, 5, 10);
    const glm::quat rot = glm::angleAxis(glm::radians(140.0f), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
    for (glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(100, 650), glm::vec2(1279, 1), glm::vec2(640, 360)}) {
        const Ray ray = cam.ScreenPointToRay(pixel, kW, kH, pos, rot);
        // Any positive distance along the ray must project back to the same pixel; 17 is only a
        // sample. For the centre pixel the depth is also 17, and for the others it is smaller.
        const glm::vec3 world = ray.origin + ray.direction * 17.0f;
        const glm::vec3 screen = cam.WorldToScreenPoint(world, kW, kH, pos, rot);
        EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
        EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
        // Depth along the forward axis, not along the ray.
        EXPECT_NEAR(screen.z, glm::dot(world - pos, rot * glm::vec3(0, 0, 1)), 1e-3f);
    }
}

TEST(CameraTest, ScreenAxesMatchTheWorldFrame) {
    Camera cam;
    const glm::vec3 right = cam.WorldToScreenPoint({1, 0, 5}, kW, kH, glm::vec3(0), kIdentity);
    const glm::vec3 up = cam.WorldToScreenPoint({0, 1, 5}, kW, kH, glm::vec3(0), kIdentity);
    const glm::vec3 behind = cam.WorldToScreenPoint({0, 0, -5}, kW, kH, glm::vec3(0), kIdentity);
    EXPECT_GT(right.x, kW / 2.0f);
    EXPECT_NEAR(right.y, kH / 2.0f, 1e-3f);
    EXPECT_GT(up.y, kH / 2.0f);  // y counts up from the bottom
    EXPECT_NEAR(up.x, kW / 2.0f, 1e-3f);
    // A point behind the camera is recognised by its negative depth, so callers must check z
    // before using x and y.
    EXPECT_LT(behind.z, 0.0f);
}

TEST(CameraTest, ProjectionMapsNearAndFarToClipDepthLimits) {
    Camera cam;
    cam.SetViewport(800, 600);
    EXPECT_FLOAT_EQ(cam.aspect(), 800.0f / 600.0f);
    const glm::mat4 p = cam.Projection();
    // The points go in with positive z and no view matrix, so the projection itself takes +z as
    // forward. Dividing by w must give OpenGL's depth range of -1 to 1.
    const glm::vec4 n = p * glm::vec4(0, 0, cam.nearPlane, 1);
    const glm::vec4 f = p * glm::vec4(0, 0, cam.farPlane, 1);
    EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
    EXPECT_NEAR(f.z / f.w, 1.0f, 1e-4f);
}
