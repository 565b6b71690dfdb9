#pragma once

#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace pf {

// Which objects a query may touch: layer bit in the mask, triggers only when
// asked for, never the ignored object (usually the caster itself).
struct QueryRules {
    uint32_t layerMask = 0xFFFFFFFFu;
    bool hitTriggers = false;
    const btCollisionObject* ignore = nullptr;

    bool Accepts(const btBroadphaseProxy* proxy) const;
};

struct ClosestRayCallback : btCollisionWorld::ClosestRayResultCallback {
    ClosestRayCallback(const btVector3& from, const btVector3& to, const QueryRules& rules)
        : ClosestRayResultCallback(from, to), m_rules(rules) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_rules.Accepts(proxy); }
    QueryRules m_rules;
};

// Nearest sweep hit that actually blocks the motion. Bullet reports contacts
// at fraction 0 for a shape that merely touches a surface it slides along or
// moves away from; those have normals that do not oppose the motion and are
// dropped, otherwise a shape resting on a floor could never move sideways.
struct ClosestSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweepCallback(const btVector3& from, const btVector3& to, const QueryRules& rules);
    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_rules.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    QueryRules m_rules;
    btVector3 m_direction;
};

// Sweep of a sphere or capsule over the broadphase. Triangle meshes
// (terrain) are swept in closed form triangle by triangle, everything else
// through Bullet's convex cast. Keeps the nearest hit whose normal opposes
// the motion, like ClosestSweepCallback. `halfAxis` runs from the shape's
// centre to its top cap centre (zero for a sphere).
struct RoundSweepCallback : btBroadphaseRayCallback {
    RoundSweepCallback(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                       const btVector3& halfAxis, btScalar radius, const btQuaternion& rotation,
                       const QueryRules& rules);
    bool process(const btBroadphaseProxy* proxy) override;

    bool HasHit() const { return m_hitObject != nullptr; }

    const btConvexShape& m_shape;
    btVector3 m_from, m_to, m_direction, m_halfAxis;
    btScalar m_radius;
    btQuaternion m_rotation;
    QueryRules m_rules;
    btScalar m_fraction = 1;
    const btCollisionObject* m_hitObject = nullptr;
    btVector3 m_hitPoint{0, 0, 0};
    btVector3 m_hitNormal{0, 1, 0};

private:
    void SweepMesh(const btCollisionObject& object, btBvhTriangleMeshShape& mesh);
    void SweepConvex(const btCollisionObject& object);
};

// Every penetrating point between the query object and the world, with the
// normal turned to push the query object out.
struct ContactCollector : btCollisionWorld::ContactResultCallback {
    struct Point {
        btVector3 pointOnOther;
        btVector3 normal;
        btScalar depth;
        const btCollisionObject* other;
    };

    ContactCollector(const btCollisionObject* self, const QueryRules& rules) : m_self(self), m_rules(rules) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_rules.Accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* obj0, int, int,
                             const btCollisionObjectWrapper* obj1, int, int) override;

    const btCollisionObject* m_self;
    QueryRules m_rules;
    std::vector<Point> m_points;
};

} // namespace pf
