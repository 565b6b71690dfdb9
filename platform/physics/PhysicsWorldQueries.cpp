// Scene-query half of PhysicsWorld.

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/QueryCallbacks.h"
#include "platform/physics/ShapeFactory.h"

namespace pf {

namespace {

// Casts lose precision with length (Bullet works in hit fractions), so long
// or infinite casts are cut where they leave everything in the world. The
// pad keeps the cut clear of proxies' own margins.
constexpr float kScenePad = 1.0f;
// Slack past the centre ray's hit when that hit shortens a sweep.
constexpr float kSweepClipPad = 0.01f;
constexpr float kSweepClipMinLength = 2.0f;

std::optional<glm::vec3> UnitDirection(glm::vec3 direction) {
    const float length = glm::length(direction);
    // Written as a negated test so a NaN length fails too. (3, 0, 4) comes out as (0.6, 0, 0.8).
    if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    return direction / length;
}

// Distance along the unit ray beyond which nothing can be hit, or nullopt if
// the ray misses the world's bounds within maxDistance.
std::optional<float> ReachInScene(const btDbvtBroadphase& broadphase, glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance, float inflate) {
    bool any = false;
    btVector3 min(0, 0, 0), max(0, 0, 0);
    // Each tree's root volume encloses all its proxies, so merging the roots gives the world's
    // bounds without visiting single objects.
    for (const btDbvt& set : broadphase.m_sets) {
        if (!set.m_root) continue;
        if (!any) {
            min = set.m_root->volume.Mins();
            max = set.m_root->volume.Maxs();
        } else {
            min.setMin(set.m_root->volume.Mins());
            max.setMax(set.m_root->volume.Maxs());
        }
        any = true;
    }
    // An empty world has nothing to hit, and a zero, negative or NaN distance is refused. An
    // infinite one passes and is cut below.
    if (!any || !(maxDistance > 0.0f)) return std::nullopt;
    // inflate makes room for a shape whose centre passes outside the bounds while its rim still
    // touches them.
    const glm::vec3 lo = ToGlm(min) - (inflate + kScenePad);
    const glm::vec3 hi = ToGlm(max) + (inflate + kScenePad);
    // Intersects the ray with the box one axis at a time. near starts at 0, so a box wholly behind
    // the origin ends with far below near and misses. With x bounds 5 to 50, a ray along +x from 0
    // with infinite distance is cut to 50.
    float near = 0.0f, far = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this axis's planes never crosses them and dividing could give NaN, so
        // it only has to start between them.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    // The exit distance, not the entry: casts still start at the origin, so hit distances need no
    // offset.
    return far;
}

// Radius around the centre that covers the shape in any orientation: half extents (1, 2, 2) give
// 3, a capsule of radius 0.4 and height 1.8 gives 0.9.
float BoundingRadius(const Shape& shape) {
    switch (shape.kind) {
        case Shape::Kind::Box:
            return glm::length(shape.halfExtents);
        case Shape::Kind::Sphere:
            return shape.radius;
        case Shape::Kind::Capsule:
            return std::max(shape.radius, 0.5f * shape.height);
    }
    return shape.radius;
}

struct SweepResult {
    const btCollisionObject* object;
    btVector3 point;
    btVector3 normal;
    btScalar fraction;
};

// Spheres and capsules: our closed-form sweep against meshes.
std::optional<SweepResult> SweepRound(btDbvtBroadphase& broadphase, const btConvexShape& shape,
                                      const btTransform& from, const btTransform& to, const QueryRules& rules) {
    btScalar radius, halfCylinder = 0;
    // Any shape that is not a capsule is cast to a sphere unchecked, so the caller must keep boxes
    // away.
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        radius = capsule.getRadius();
        halfCylinder = capsule.getHalfHeight();
    } else {
        radius = static_cast<const btSphereShape&>(shape).getRadius();
    }
    const btVector3 halfAxis = from.getBasis() * btVector3(0, halfCylinder, 0);
    RoundSweepCallback callback(shape, from.getOrigin(), to.getOrigin(), halfAxis, radius, from.getRotation(),
                                rules);
    btVector3 min, max;
    // The bounds are taken with rotation but no position, since rayTest grows each proxy's box by
    // them as offsets from the ray.
    shape.getAabb(btTransform(from.getRotation()), min, max);
    broadphase.rayTest(from.getOrigin(), to.getOrigin(), callback, min, max);
    if (!callback.HasHit()) return std::nullopt;
    return SweepResult{callback.m_hitObject, callback.m_hitPoint, callback.m_hitNormal, callback.m_fraction};
}

std::optional<SweepResult> SweepConvex(btCollisionWorld& world, const btConvexShape& shape,
                                       const btTransform& from, const btTransform& to, const QueryRules& rules) {
    ClosestSweepCallback callback(from.getOrigin(), to.getOrigin(), rules);
    world.convexSweepTest(&shape, from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return SweepResult{callback.m_hitCollisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
                       callback.m_closestHitFraction};
}

} // namespace

// Fills in only the owner: user index 2 picks the pool and user index the slot, so both must be
// set before queries can reach an object. Callers add point, normal and distance.
RayHit PhysicsWorld::MakeHit(const void* bulletObject) const {
    const auto* object = static_cast<const btCollisionObject*>(bulletObject);
    RayHit hit;
    const uint32_t index = uint32_t(object->getUserIndex());
    if (object->getUserIndex2() == kColliderObject) {
        hit.collider = m_state->colliders.IdAt(index);
        hit.userData = m_state->colliders.At(index)->userData;
    } else {
        hit.body = m_state->bodies.IdAt(index);
        hit.userData = m_state->bodies.At(index)->userData;
    }
    return hit;
}

QueryRules PhysicsWorld::RulesFor(const QueryFilter& filter) const {
    QueryRules rules;
    rules.layerMask = filter.layerMask;
    rules.hitTriggers = filter.hitTriggers;
    // An ignoreBody that resolves to no slot leaves ignore null and excludes nothing.
    if (const BodySlot* ignored = m_state->bodies.Get(filter.ignoreBody)) rules.ignore = ignored->body.get();
    return rules;
}

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            const QueryFilter& filter) const {
    const auto dir = UnitDirection(direction);
    if (!dir) return std::nullopt;
    const auto reach = ReachInScene(m_state->broadphase, origin, *dir, maxDistance, 0.0f);
    if (!reach) return std::nullopt;
    const btVector3 from = ToBt(origin), to = ToBt(origin + *dir * *reach);
    ClosestRayCallback callback(from, to, RulesFor(filter));
    m_state->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    RayHit hit = MakeHit(callback.m_collisionObject);
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction is relative to the shortened ray, so it scales by reach and not by maxDistance:
    // 0.25 of a reach of 40 is 10.
    hit.distance = callback.m_closestHitFraction * *reach;
    return hit;
}

std::optional<RayHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                               float maxDistance, const QueryFilter& filter,
                                               StartOverlap startOverlap) const {
    return ShapeCast(Shape::Sphere(radius), Pose{origin, glm::quat(1, 0, 0, 0)}, direction, maxDistance, filter,
                     startOverlap);
}

// Picks the deepest of the contacts at the start pose and reports it at distance 0; of equal
// depths the first stays.
std::optional<RayHit> PhysicsWorld::StartOverlapHit(const Shape& shape, const Pose& start, glm::vec3 direction,
                                                    const QueryFilter& filter, StartOverlap mode) const {
    std::optional<RayHit> deepest;
    float deepestDepth = 0.0f;
    for (const ShapeContact& contact : ShapeContacts(shape, start, filter)) {
        // Normals push the shape out, so a negative dot means moving into the surface. Falling (0,
        // -1, 0) onto a floor normal (0, 1, 0) gives -1 and counts; sliding along (1, 0, 0) gives
        // 0 and is skipped.
        if (mode == StartOverlap::ReportOpposing && glm::dot(contact.normal, direction) >= 0.0f) continue;
        if (deepest && contact.depth <= deepestDepth) continue;
        deepestDepth = contact.depth;
        deepest = RayHit{contact.point, contact.normal, 0.0f, contact.collider, contact.body, contact.userData};
    }
    return deepest;
}

std::optional<RayHit> PhysicsWorld::ShapeCast(const Shape& shape, const Pose& start, glm::vec3 direction,
                                              float maxDistance, const QueryFilter& filter,
                                              StartOverlap startOverlap) const {
    const auto dir = UnitDirection(direction);
    if (startOverlap != StartOverlap::Ignore) {
        if (auto overlap = StartOverlapHit(shape, start, dir.value_or(glm::vec3(0.0f)), filter, startOverlap))
            return overlap;
    }
    if (!dir) return std::nullopt;
    auto reach = ReachInScene(m_state->broadphase, start.position, *dir, maxDistance, BoundingRadius(shape));
    if (!reach || !(*reach > 0.0f)) return std::nullopt;
    // Every triangle along the whole sweep gets tested, not just those up to
    // the nearest hit. Where the centre line meets a surface the shape has hit
    // it already, so on long sweeps a cheap ray first shortens the sweep
    // without changing the result. Short ones (characters) are not worth it.
    if (*reach > kSweepClipMinLength)
        if (const auto centreHit = Raycast(start.position, *dir, *reach, filter))
            reach = std::min(*reach, centreHit->distance + kSweepClipPad);

    const btTransform from = ToBt(start);
    // Copying the start keeps its rotation, so the shape slides without turning.
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(*dir * *reach));
    const std::unique_ptr<btConvexShape> convex = CreateConvexShape(shape);
    const std::optional<SweepResult> swept =
        shape.kind == Shape::Kind::Box ? SweepConvex(m_state->world, *convex, from, to, RulesFor(filter))
                                       : SweepRound(m_state->broadphase, *convex, from, to, RulesFor(filter));
    if (!swept) return std::nullopt;
    RayHit hit = MakeHit(swept->object);
    hit.point = ToGlm(swept->point);
    hit.normal = glm::normalize(ToGlm(swept->normal));
    // reach is the possibly shortened length that placed the end of the sweep: a centre ray hit at
    // 10 makes it 10.01, and a fraction of 0.9 then means 9.009.
    hit.distance = swept->fraction * *reach;
    return hit;
}

// Returns one entry per contact point, so a single object may appear several times.
std::vector<ShapeContact> PhysicsWorld::ShapeContacts(const Shape& shape, const Pose& pose,
                                                      const QueryFilter& filter) const {
    const std::unique_ptr<btConvexShape> convex = CreateConvexShape(shape);
    // The probe is never added to the world, so it is neither simulated nor found by other
    // queries. It borrows convex and, declared after it, is destroyed first.
    btCollisionObject probe;
    probe.setCollisionShape(convex.get());
    probe.setWorldTransform(ToBt(pose));
    ContactCollector collector(&probe, RulesFor(filter));
    m_state->world.contactTest(&probe, collector);

    std::vector<ShapeContact> contacts;
    contacts.reserve(collector.m_points.size());
    for (const ContactCollector::Point& point : collector.m_points) {
        const RayHit owner = MakeHit(point.other);
        contacts.push_back(ShapeContact{ToGlm(point.pointOnOther), glm::normalize(ToGlm(point.normal)),
                                        float(point.depth), owner.collider, owner.body, owner.userData});
    }
    return contacts;
}

std::vector<uint64_t> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius,
                                                  const QueryFilter& filter) const {
    std::vector<uint64_t> result;
    // Duplicates are judged by user data, not by object: two objects sharing a value, 0 included,
    // give one entry. The order is that of first contact.
    std::unordered_set<uint64_t> seen;
    for (const ShapeContact& contact :
         ShapeContacts(Shape::Sphere(radius), Pose{center, glm::quat(1, 0, 0, 0)}, filter))
        if (seen.insert(contact.userData).second) result.push_back(contact.userData);
    return result;
}

std::optional<RayHit> PhysicsWorld::ContactBelow(BodyId id, float maxDistance, const QueryFilter& filter) const {
    const BodySlot* slot = m_state->bodies.Get(id);
    if (!slot) return std::nullopt;
    QueryFilter own = filter;
    // Replaces any ignoreBody the caller set, since the body would otherwise meet itself at the
    // start pose.
    own.ignoreBody = id;
    // ReportOpposing lets a floor already touched count at distance 0, while a vertical wall
    // pressed from the side, whose normal has dot 0 with down, does not.
    return ShapeCast(slot->shapeDesc, ToPose(slot->body->getWorldTransform()), glm::vec3(0.0f, -1.0f, 0.0f),
                     maxDistance, own, StartOverlap::ReportOpposing);
}

} // namespace pf
