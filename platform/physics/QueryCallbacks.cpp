/*
 * Decides which objects a Bullet query may report and which reported hits count. The callbacks
 * share QueryRules to filter candidates, and sweeps also drop hits whose normal does not oppose
 * the motion. In a round sweep the broadphase hands candidates to process one at a time; each is
 * swept as a mesh or as a convex and can only lower m_fraction, so the nearest hit remains
 * whatever the visiting order.
 */
#include "platform/physics/QueryCallbacks.h"

#include "platform/physics/TriangleSweep.h"

namespace pf {

namespace {

// Below this a normal is treated as parallel to the motion.
constexpr btScalar kOpposingEpsilon = btScalar(1e-4);

} // namespace

bool QueryRules::Accepts(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == ignore) return false;
    // Only the object's own group is tested, not its mask: group 8 passes layerMask 0xC but not
    // 0x7.
    if ((uint32_t(proxy->m_collisionFilterGroup) & layerMask) == 0) return false;
    if (!hitTriggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return true;
}

// The two ends must differ, because a zero-length path has no direction to normalize.
ClosestSweepCallback::ClosestSweepCallback(const btVector3& from, const btVector3& to, const QueryRules& rules)
    : ClosestConvexResultCallback(from, to), m_rules(rules), m_direction((to - from).normalized()) {}

btScalar ClosestSweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                               bool normalInWorldSpace) {
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Returning the current fraction leaves the search as it was, so a farther blocking hit can
    // still win. Moving along (1,0,0), a floor normal (0,1,0) gives 0 and is dropped; a wall
    // normal (-1,0,0) gives -1 and is kept.
    if (normal.dot(m_direction) > -kOpposingEpsilon) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}

// The mesh path uses halfAxis and radius while the convex path uses shape and rotation, so both
// must describe the same solid, with halfAxis already rotated into world space.
RoundSweepCallback::RoundSweepCallback(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                                       const btVector3& halfAxis, btScalar radius, const btQuaternion& rotation,
                                       const QueryRules& rules)
    : m_shape(shape),
      m_from(from),
      m_to(to),
      m_direction((to - from).normalized()),
      m_halfAxis(halfAxis),
      m_radius(radius),
      m_rotation(rotation),
      m_rules(rules) {
    // What btBroadphaseRayCallback's walkers expect, set up as Bullet's own
    // sweep callback does.
    for (int i = 0; i < 3; ++i) {
        // An axis without motion gets a huge finite value instead of a division by zero.
        m_rayDirectionInverse[i] = m_direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / m_direction[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The direction has unit length, so this is the path length: a move of (3,0,4) gives 1.8 + 3.2
    // = 5.
    m_lambda_max = m_direction.dot(to - from);
}

bool RoundSweepCallback::process(const btBroadphaseProxy* proxy) {
    // Nothing can be nearer than a hit at fraction 0.
    if (m_fraction <= 0) return false;
    if (!m_rules.Accepts(proxy)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
        SweepMesh(*object,
                  *const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(shape)));
    else
        SweepConvex(*object);
    return true;
}

namespace {

// Works in mesh space so the triangles need no transforming; only a candidate's normal is turned
// to world space for the direction test.
struct TriangleSweeper : btTriangleCallback {
    btVector3 a, b, motion; // mesh space
    btScalar radius;
    btMatrix3x3 basis; // mesh to world
    btVector3 worldDirection;
    btScalar best;
    TriangleSweepHit hit;
    bool found = false;

    void processTriangle(btVector3* triangle, int, int) override {
        TriangleSweepHit candidate;
        if (!SweepCapsuleTriangle(a, b, motion, radius, triangle, candidate) || candidate.fraction >= best) return;
        // Must come before best is lowered, or a triangle that does not block would hide a farther
        // one that does.
        if ((basis * candidate.normal).dot(worldDirection) > -kOpposingEpsilon) return;
        best = candidate.fraction;
        hit = candidate;
        found = true;
    }
};

} // namespace

void RoundSweepCallback::SweepMesh(const btCollisionObject& object, btBvhTriangleMeshShape& mesh) {
    const btTransform& toWorld = object.getWorldTransform();
    const btTransform toLocal = toWorld.inverse();
    TriangleSweeper sweep;
    const btVector3 centre = toLocal * m_from;
    // An axis is a direction, so it is rotated but not translated.
    const btVector3 halfAxis = toLocal.getBasis() * m_halfAxis;
    sweep.a = centre - halfAxis;
    sweep.b = centre + halfAxis;
    sweep.motion = toLocal * m_to - centre;
    sweep.radius = m_radius;
    sweep.basis = toWorld.getBasis();
    sweep.worldDirection = m_direction;
    // Starting from the fraction so far means a triangle must beat hits on objects visited
    // earlier.
    sweep.best = m_fraction;
    // Half size of the box around the shape: halfAxis (0,0.5,0) with radius 0.3 gives
    // (0.3,0.8,0.3).
    const btVector3 extent = halfAxis.absolute() + btVector3(m_radius, m_radius, m_radius);
    // Walks only the tree nodes along the fattened path, not its whole box.
    mesh.performConvexcast(&sweep, centre, centre + sweep.motion, -extent, extent);
    if (!sweep.found) return;
    m_fraction = sweep.best;
    m_hitObject = &object;
    m_hitPoint = toWorld * sweep.hit.point;
    m_hitNormal = sweep.basis * sweep.hit.normal;
}

void RoundSweepCallback::SweepConvex(const btCollisionObject& object) {
    ClosestSweepCallback closest(m_from, m_to, m_rules);
    closest.m_closestHitFraction = m_fraction;
    // Both ends share one rotation, so the shape slides without turning.
    const btTransform from(m_rotation, m_from), to(m_rotation, m_to);
    btCollisionWorld::objectQuerySingle(&m_shape, from, to, const_cast<btCollisionObject*>(&object),
                                        object.getCollisionShape(), object.getWorldTransform(), closest, 0);
    if (!closest.hasHit() || closest.m_closestHitFraction >= m_fraction) return;
    m_fraction = closest.m_closestHitFraction;
    m_hitObject = &object;
    m_hitPoint = closest.m_hitPointWorld;
    m_hitNormal = closest.m_hitNormalWorld;
}

btScalar ContactCollector::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* obj0, int, int,
                                           const btCollisionObjectWrapper* obj1, int, int) {
    // Bullet's distance is negative when shapes overlap: -0.02 becomes depth 0.02, while touching
    // or separated points are skipped.
    const btScalar depth = -cp.getDistance();
    if (depth <= 0) return 0;
    // m_normalWorldOnB points from B towards A.
    const bool selfIsA = obj0->getCollisionObject() == m_self;
    Point point;
    point.pointOnOther = selfIsA ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
    point.normal = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    point.depth = depth;
    point.other = selfIsA ? obj1->getCollisionObject() : obj0->getCollisionObject();
    m_points.push_back(point);
    return 0;
}

} // namespace pf
