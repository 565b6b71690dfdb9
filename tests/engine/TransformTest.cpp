/*
 * Fixes the rotation conventions of Transform and how poses combine through parents. Euler angles
 * are in degrees and are checked by turning unit vectors, since different quaternions can stand
 * for the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

using namespace pf;

namespace {
void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Transform, EulerFollowsTheLeftHandedFrame) {
    // Yaw 90 turns forward (+z) to east (+x); pitch +90 turns it down.
    ExpectVec(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // Positive pitch lowers the nose: forward (+z) ends at -y.
    ExpectVec(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectVec(EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, EulerRoundTripsIntoZeroTo360) {
    struct Case { glm::vec3 in, out; };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{45, 200, 10}, {45, 200, 10}},
    };
    // Angles come back in 0 to 360, so a pitch of -30 returns as 330.
    for (const Case& c : cases) ExpectVec(QuatToEuler(EulerToQuat(c.in)), c.out);
}

TEST(Transform, WorldPoseComposesThroughParentsAndSetParentKeepsIt) {
    Engine engine;
    GameObject* parent = engine.CreateObject("p");
    GameObject* child = engine.CreateObject("c");
    parent->transform().localPosition = {5, 0, 0};
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().localScale = {2, 2, 2};
    child->transform().setPosition({5, 0, 3});
    child->transform().SetParent(&parent->transform());
    ExpectVec(child->transform().position(), {5, 0, 3});
    // The offset from the parent is (0, 0, 3); undoing the yaw of 90 gives (-3, 0, 0), and halving
    // for the scale gives -1.5.
    ExpectVec(child->transform().localPosition, {-1.5f, 0, 0});
    parent->transform().localPosition = {0, 1, 0};
    // The local position stays: -1.5 scaled by 2 and turned by 90 is (0, 0, 3), plus the parent's
    // new (0, 1, 0).
    ExpectVec(child->transform().position(), {0, 1, 3});
    ExpectVec(child->transform().forward(), {0, 0, 1});  // its world rotation was kept too
}

TEST(Transform, LookAtPointsForward) {
    Engine engine;
    GameObject* o = engine.CreateObject("eye");
    o->transform().setPosition({1, 2, 3});
    o->transform().LookAt({1, 0, 5});
    // Target minus eye is (1, 0, 5) - (1, 2, 3) = (0, -2, 2).
    ExpectVec(o->transform().forward(), glm::normalize(glm::vec3(0, -2, 2)));
}
