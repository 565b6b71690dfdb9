#pragma once

#include <LinearMath/btVector3.h>

namespace pf {

struct TriangleSweepHit {
    btScalar fraction = 1;
    btVector3 point{0, 0, 0};  // on the triangle
    btVector3 normal{0, 1, 0}; // from the contact towards the sphere's centre
};

// Closed-form sweeps of round shapes against one two-sided triangle, used
// for triangle-mesh terrain: some twenty times cheaper than Bullet's
// iterative convex cast, which costs about 2 us per triangle.
//
// Both report the earliest contact as a fraction of `motion` in [0, 1]; a
// shape that already touches the triangle reports fraction 0. Degenerate
// (zero-area) triangles are never hit.

// Sphere: the face is hit first if the sphere meets the triangle's plane
// inside the triangle, otherwise the earliest of the edges and vertices.
bool SweepSphereTriangle(const btVector3& start, const btVector3& motion, btScalar radius,
                         const btVector3* triangle, TriangleSweepHit& hit);

// Capsule with cap centres a and b. At first contact the closest features
// are a cap (a sphere sweep), or the side against a triangle edge or vertex;
// the side against the face interior always coincides with one of those.
bool SweepCapsuleTriangle(const btVector3& a, const btVector3& b, const btVector3& motion, btScalar radius,
                          const btVector3* triangle, TriangleSweepHit& hit);

} // namespace pf
