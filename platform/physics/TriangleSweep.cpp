/*
 * Finds when a moving sphere or capsule first touches one triangle by solving for the time
 * directly, without iteration. The sphere sweep tries overlap at the start, then the face, then
 * vertices and edges as quadratics in the motion fraction. The capsule sweep runs it for both cap
 * centres and then tests the side between them. Within each sweep `best` holds the earliest
 * contact so far, and a later candidate must beat it to count.
 */
#include "platform/physics/TriangleSweep.h"

#include <utility>

namespace pf {

namespace {

// Smallest root of a t^2 + b t + c = 0 in [0, limit).
bool LowestRoot(btScalar a, btScalar b, btScalar c, btScalar limit, btScalar& root) {
    // A near-zero a means the distance to the feature does not change, as for a sphere at rest or
    // one sliding parallel to an edge.
    if (btFabs(a) < btScalar(1e-12)) return false;
    const btScalar det = b * b - 4 * a * c;
    if (det < 0) return false;
    const btScalar sq = btSqrt(det);
    btScalar r1 = (-b - sq) / (2 * a), r2 = (-b + sq) / (2 * a);
    // The edge test passes a negative a, which reverses the roots: a = -1, b = 3, c = -2 gives r1
    // = 2 and r2 = 1 before the swap.
    if (r1 > r2) std::swap(r1, r2);
    if (r1 >= 0 && r1 < limit) {
        root = r1;
        return true;
    }
    if (r2 >= 0 && r2 < limit) {
        root = r2;
        return true;
    }
    return false;
}

// Closest point of triangle abc to p (Voronoi regions, as in Ericson's
// Real-Time Collision Detection, 5.1.5).
btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // Regions are tried in the order a, b, ab, c, ac, bc, face, and each formula relies on the
    // earlier ones having been ruled out. The divisions need a triangle with area, which the
    // caller has checked.
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Accepts both sign patterns because the caller may have flipped the normal, which reverses all
// three values together. A point on an edge counts as inside.
bool InsideTriangle(const btVector3& p, const btVector3* t, const btVector3& normal) {
    const btScalar e0 = (t[1] - t[0]).cross(p - t[0]).dot(normal);
    const btScalar e1 = (t[2] - t[1]).cross(p - t[1]).dot(normal);
    const btScalar e2 = (t[0] - t[2]).cross(p - t[2]).dot(normal);
    return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}

} // namespace

bool SweepSphereTriangle(const btVector3& start, const btVector3& motion, btScalar radius,
                         const btVector3* triangle, TriangleSweepHit& hit) {
    const btVector3& a = triangle[0];
    btVector3 normal = (triangle[1] - a).cross(triangle[2] - a);
    const btScalar area = normal.length();
    if (area < btScalar(1e-12)) return false;
    normal /= area;
    btScalar startDistance = normal.dot(start - a);
    // Facing the normal towards the start makes the triangle two-sided: a distance of -3 becomes 3
    // and the code below handles one case.
    if (startDistance < 0) {
        normal = -normal;
        startDistance = -startDistance;
    }
    const btScalar r2 = radius * radius;

    const btVector3 closest = ClosestPointOnTriangle(start, a, triangle[1], triangle[2]);
    const btVector3 away = start - closest;
    // Tested before any motion, so a sphere that starts in contact reports 0 even when it is
    // moving away.
    if (away.length2() <= r2) {
        hit.fraction = 0;
        hit.point = closest;
        // A centre lying on the triangle gives no direction, so the plane normal stands in.
        hit.normal = away.length2() > btScalar(1e-12) ? away.normalized() : normal;
        return true;
    }

    if (startDistance >= radius) {
        const btScalar approach = -normal.dot(motion);
        // Never reaches the plane, so cannot reach the triangle either.
        if (approach <= 0) return false;
        // With startDistance 3, radius 1 and approach 4, the sphere touches the plane at t = 0.5.
        const btScalar t = (startDistance - radius) / approach;
        // The sphere stays clear of the plane for the whole motion, so edges and vertices are out
        // of reach too.
        if (t > 1) return false;
        const btVector3 onPlane = start + motion * t - normal * radius;
        if (InsideTriangle(onPlane, triangle, normal)) {
            hit.fraction = t;
            hit.point = onPlane;
            hit.normal = normal;
            return true;
        }
    }

    // The sphere meets the plane outside the triangle (or already straddles
    // it beside the triangle): the first contact is on an edge or a vertex.
    btScalar best = btScalar(1) + SIMD_EPSILON;
    btVector3 point(0, 0, 0);
    bool found = false;
    const btScalar speed2 = motion.length2();
    for (int i = 0; i < 3; ++i) {
        const btVector3& v = triangle[i];
        btScalar t;
        // Expands |start + motion * t - v|^2 = radius^2 into powers of t.
        if (LowestRoot(speed2, 2 * motion.dot(start - v), (start - v).length2() - r2, best, t)) {
            best = t;
            point = v;
            found = true;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const btVector3& p = triangle[i];
        const btVector3 edge = triangle[(i + 1) % 3] - p;
        const btVector3 toEdge = p - start;
        const btScalar edge2 = edge.length2();
        const btScalar edgeDotMotion = edge.dot(motion);
        const btScalar edgeDotTo = edge.dot(toEdge);
        btScalar t;
        // Sets the squared distance from the centre to the endless edge line equal to r2,
        // multiplied through by edge2 to avoid a division.
        if (!LowestRoot(edgeDotMotion * edgeDotMotion - edge2 * speed2,
                        edge2 * 2 * motion.dot(toEdge) - 2 * edgeDotMotion * edgeDotTo,
                        edge2 * (r2 - toEdge.length2()) + edgeDotTo * edgeDotTo, best, t))
            continue;
        const btScalar along = (edgeDotMotion * t - edgeDotTo) / edge2;
        // Outside 0..1 the touch is on the line's extension, beyond the edge; the vertex loop has
        // covered the ends.
        if (along < 0 || along > 1) continue;
        best = t;
        point = p + edge * along;
        found = true;
    }
    // `best` starts just above 1 because LowestRoot excludes its limit. A contact at exactly 1 is
    // kept, and one in that sliver is dropped here.
    if (!found || best > 1) return false;
    hit.fraction = best;
    hit.point = point;
    hit.normal = (start + motion * best - point).normalized();
    return true;
}

namespace {

// Side of the capsule (axis a + s u, 0 < s < 1) against vertex v.
void SideAgainstVertex(const btVector3& a, const btVector3& u, const btVector3& motion, btScalar radius,
                       const btVector3& v, btScalar& best, TriangleSweepHit& hit, bool& found) {
    const btScalar length2 = u.length2();
    const btVector3 m = v - a;
    // Work perpendicular to the axis: the vertex must come within `radius` of
    // the axis line while its projection lies between the caps.
    const btVector3 mPerp = m - u * (m.dot(u) / length2);
    const btVector3 dPerp = motion - u * (motion.dot(u) / length2);
    const btScalar c = mPerp.length2() - radius * radius;
    btScalar t;
    if (c <= 0) {
        t = 0;
    } else if (!LowestRoot(dPerp.length2(), -2 * mPerp.dot(dPerp), c, best, t)) {
        return;
    }
    // s places the vertex along the axis, 0 at a and 1 at b. The ends are left to the cap sweeps.
    const btScalar s = (m - motion * t).dot(u) / length2;
    if (s <= 0 || s >= 1 || t >= best) return;
    const btVector3 axisPoint = a + motion * t + u * s;
    const btVector3 normal = axisPoint - v;
    if (normal.length2() < btScalar(1e-12)) return;
    best = t;
    hit.fraction = t;
    hit.point = v;
    hit.normal = normal.normalized();
    found = true;
}

// Side of the capsule against edge p..p+e, closest points inside both.
void SideAgainstEdge(const btVector3& a, const btVector3& u, const btVector3& motion, btScalar radius,
                     const btVector3& p, const btVector3& e, btScalar& best, TriangleSweepHit& hit, bool& found) {
    // n is perpendicular to both lines. Comparing its length with the product of their lengths
    // makes the parallel test depend on angle, not size.
    btVector3 n = u.cross(e);
    const btScalar nLength = n.length();
    // Parallel: the caps and the edge's vertices meet it first.
    if (nLength <= btScalar(1e-6) * btSqrt(u.length2() * e.length2())) return;
    n /= nLength;
    // The two lines are `distance` apart along n; it changes linearly.
    const btScalar distance = (p - a).dot(n);
    const btScalar closing = motion.dot(n);
    btScalar t;
    // With radius 1, distance 5 and closing 8 give t = 0.5, as do -5 and -8 from the other side.
    if (btFabs(distance) <= radius)
        t = 0;
    else if (distance > radius && closing > 0)
        t = (distance - radius) / closing;
    else if (distance < -radius && closing < 0)
        t = (distance + radius) / closing;
    else
        return;
    if (t >= best) return;
    // Closest points of the two lines at that time.
    const btVector3 w = a + motion * t - p;
    const btScalar uu = u.dot(u), ue = u.dot(e), ee = e.dot(e), uw = u.dot(w), ew = e.dot(w);
    // Equals |u x e|^2, which the parallel test has kept away from zero.
    const btScalar denom = uu * ee - ue * ue;
    const btScalar s = (ue * ew - ee * uw) / denom;
    const btScalar sigma = (uu * ew - ue * uw) / denom;
    if (s <= 0 || s >= 1 || sigma < 0 || sigma > 1) return;
    const btVector3 onEdge = p + e * sigma;
    const btVector3 normal = a + motion * t + u * s - onEdge;
    best = t;
    hit.fraction = t;
    hit.point = onEdge;
    // If the lines cross there is no separation to normalize, so n is used, signed to point from
    // the edge back to the axis.
    hit.normal = normal.length2() > btScalar(1e-12) ? normal.normalized() : (distance > 0 ? -n : n);
    found = true;
}

} // namespace

bool SweepCapsuleTriangle(const btVector3& a, const btVector3& b, const btVector3& motion, btScalar radius,
                          const btVector3* triangle, TriangleSweepHit& hit) {
    // The sphere sweep's 1e-12 limit, squared to match length2. The side tests do not check the
    // area themselves.
    if ((triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]).length2() < btScalar(1e-24)) return false;
    btScalar best = btScalar(1) + SIMD_EPSILON;
    bool found = false;
    for (const btVector3* cap : {&a, &b}) {
        // A separate result keeps a later second cap from overwriting the first cap's hit.
        TriangleSweepHit capHit;
        if (SweepSphereTriangle(*cap, motion, radius, triangle, capHit) && capHit.fraction < best) {
            best = capHit.fraction;
            hit = capHit;
            found = true;
        }
    }
    const btVector3 u = b - a;
    // Coinciding cap centres make a plain sphere, and the side tests divide by the squared length
    // of u.
    if (u.length2() > btScalar(1e-12)) {
        for (int i = 0; i < 3; ++i) SideAgainstVertex(a, u, motion, radius, triangle[i], best, hit, found);
        for (int i = 0; i < 3; ++i)
            SideAgainstEdge(a, u, motion, radius, triangle[i], triangle[(i + 1) % 3] - triangle[i], best, hit,
                            found);
    }
    return found && best <= 1;
}

} // namespace pf
