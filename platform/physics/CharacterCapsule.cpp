#include "platform/physics/CharacterCapsule.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/PhysicsWorld.h"

namespace pf {

namespace {

// Longest simulated slice; keeps per-slice motion small next to the capsule.
constexpr float kMaxSlice = 1.0f / 50.0f;
constexpr int kMaxSlices = 8;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kMinMove = 1e-5f;
// Overlaps shallower than this are left alone; sweeps treat them as contact.
constexpr float kPenetrationSlop = 1e-4f;
// Where the surface under an edge contact is sampled: this far inside the
// edge, from this far above and below the contact.
constexpr float kEdgeProbeInset = 0.02f;
constexpr float kEdgeProbeHeight = 0.1f;
// Normals pointing further down than this count as a ceiling.
constexpr float kCeilingNormalY = -0.3f;

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec3 kDown(0.0f, -1.0f, 0.0f);

} // namespace

CharacterCapsule::CharacterCapsule(PhysicsWorld& world, const CharacterDesc& desc, glm::vec3 feetPosition)
    : m_world(&world), m_desc(desc), m_feet(feetPosition) {
    m_desc.radius = std::max(m_desc.radius, 0.01f);
    m_desc.height = std::max(m_desc.height, 2.0f * m_desc.radius);
    m_desc.crouchHeight = std::clamp(m_desc.crouchHeight, 2.0f * m_desc.radius, m_desc.height);
    m_desc.skinWidth = std::max(m_desc.skinWidth, 1e-3f);
    m_walkableCos = std::cos(glm::radians(std::clamp(m_desc.maxSlopeDegrees, 0.0f, 89.0f)));
    m_height = m_desc.height;
    ProbeGround(2.0f * m_desc.skinWidth);

    BodyDesc body;
    body.shape = CapsuleShape();
    body.pose = PoseAt(m_feet);
    body.kinematic = true;
    body.layer = m_desc.layer;
    body.collisionMask = m_desc.collisionMask;
    body.userData = m_desc.userData;
    m_body = m_world->CreateBody(body);
}

CharacterCapsule::~CharacterCapsule() {
    if (m_world) m_world->RemoveBody(m_body);
}

CharacterCapsule::CharacterCapsule(CharacterCapsule&& other) noexcept { *this = std::move(other); }

CharacterCapsule& CharacterCapsule::operator=(CharacterCapsule&& other) noexcept {
    if (this == &other) return *this;
    if (m_world) m_world->RemoveBody(m_body);
    // The moved-from capsule no longer owns the body.
    m_world = std::exchange(other.m_world, nullptr);
    m_body = std::exchange(other.m_body, BodyId{});
    m_desc = other.m_desc;
    m_walkableCos = other.m_walkableCos;
    m_feet = other.m_feet;
    m_walk = other.m_walk;
    m_velocity = other.m_velocity;
    m_groundNormal = other.m_groundNormal;
    m_verticalSpeed = other.m_verticalSpeed;
    m_height = other.m_height;
    m_grounded = other.m_grounded;
    m_crouching = other.m_crouching;
    m_wantsStand = other.m_wantsStand;
    return *this;
}

void CharacterCapsule::SetWalkVelocity(glm::vec3 velocity) { m_walk = glm::vec3(velocity.x, 0.0f, velocity.z); }

bool CharacterCapsule::Jump(float upwardSpeed) {
    if (!m_grounded) return false;
    m_verticalSpeed = upwardSpeed;
    m_grounded = false;
    return true;
}

void CharacterCapsule::SetCrouching(bool crouch) {
    if (crouch) {
        m_wantsStand = false;
        if (!m_crouching) {
            m_crouching = true;
            SetHeight(m_desc.crouchHeight);
        }
    } else if (m_crouching) {
        m_wantsStand = true;
        TryStand();
    }
}

void CharacterCapsule::Update(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    const glm::vec3 start = m_feet;
    const int slices = std::clamp(int(std::ceil(dt / kMaxSlice)), 1, kMaxSlices);
    for (int i = 0; i < slices; ++i) Step(dt / float(slices));
    m_velocity = (m_feet - start) / dt;
    m_world->MoveKinematic(m_body, PoseAt(m_feet));
}

void CharacterCapsule::Teleport(glm::vec3 feetPosition) {
    m_feet = feetPosition;
    m_verticalSpeed = 0.0f;
    m_velocity = glm::vec3(0.0f);
    m_grounded = false;
    ProbeGround(2.0f * m_desc.skinWidth);
    m_world->TeleportBody(m_body, PoseAt(m_feet), true);
}

void CharacterCapsule::Step(float dt) {
    // Terrain edits or other movers can leave us inside geometry; sweeps from
    // inside something would pass straight through it.
    Depenetrate();
    if (m_wantsStand) TryStand();
    const glm::vec3 walk = m_walk * dt;
    if (m_grounded) {
        GroundMove(walk);
    } else {
        m_verticalSpeed += m_world->Gravity().y * m_desc.gravityScale * dt;
        AirMove(walk, m_verticalSpeed * dt);
    }
}

void CharacterCapsule::GroundMove(glm::vec3 motion) {
    const glm::vec3 start = m_feet;
    Slide(motion);
    // Obstructed: try again lifted by the step height, so a ledge lower than
    // the lift is walked onto while anything taller stays a wall. Only then,
    // because lifting first would catch the head on a doorway the character
    // fits through.
    if (m_desc.stepHeight > 0.0f && Progress(start, motion) < glm::length(motion) - kMinMove) {
        const glm::vec3 flat = m_feet;
        m_feet = start;
        const auto up = SweepVertical(kUp, m_desc.stepHeight + m_desc.skinWidth);
        const float lift =
            up ? std::clamp(up->distance - m_desc.skinWidth, 0.0f, m_desc.stepHeight) : m_desc.stepHeight;
        m_feet.y += lift;
        Slide(motion);
        // Worth it only if it got further and found ground no higher than a step.
        if (Progress(start, motion) > Progress(start, motion, flat) + kMinMove &&
            Settle(lift + m_desc.groundSnap, start.y + m_desc.stepHeight))
            return;
        m_feet = flat;
    }
    // Follow the floor down slopes and small steps; beyond that, fall.
    if (!Settle(m_desc.groundSnap)) {
        m_grounded = false;
        m_verticalSpeed = 0.0f;
    }
}

bool CharacterCapsule::Settle(float maxDrop, float maxGroundY) {
    const auto down = SweepVertical(kDown, maxDrop + m_desc.skinWidth);
    if (!down || down->point.y > maxGroundY) return false;
    const glm::vec3 ground = SurfaceNormal(*down);
    if (!IsWalkable(ground)) return false;
    // Closer than the skin (spawned or teleported onto the floor) rises back
    // to it, so later sweeps do not start grazing the surface.
    m_feet.y -= std::clamp(down->distance - m_desc.skinWidth, -m_desc.skinWidth, maxDrop);
    m_groundNormal = ground;
    return true;
}

glm::vec3 CharacterCapsule::SurfaceNormal(const RayHit& contact) const {
    if (IsWalkable(contact.normal)) return contact.normal;
    // The rounded bottom touching a block's edge reports a tilted contact
    // normal although the block's top is flat; look at the surface itself
    // just inside the edge.
    glm::vec3 inward(-contact.normal.x, 0.0f, -contact.normal.z);
    const float length = glm::length(inward);
    if (length < 1e-4f) return contact.normal;
    inward *= kEdgeProbeInset / length;
    const auto surface = m_world->Raycast(contact.point + inward + glm::vec3(0.0f, kEdgeProbeHeight, 0.0f), kDown,
                                          2.0f * kEdgeProbeHeight, Filter());
    return surface ? surface->normal : contact.normal;
}

float CharacterCapsule::Progress(glm::vec3 start, glm::vec3 motion) const {
    return Progress(start, motion, m_feet);
}

float CharacterCapsule::Progress(glm::vec3 start, glm::vec3 motion, glm::vec3 end) {
    const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    const float length = glm::length(horizontal);
    return length > 0.0f ? glm::dot(end - start, horizontal) / length : 0.0f;
}

void CharacterCapsule::AirMove(glm::vec3 walk, float rise) {
    // Vertical and horizontal parts separately: the vertical one needs only
    // the leading cap (see SweepVertical), which is most of an airborne
    // character's work. Only a steep surface met on the way up or down needs
    // the full slide, to be slid along.
    const glm::vec3 dir = rise > 0.0f ? kUp : kDown;
    const float distance = std::abs(rise);
    const auto hit = distance > kMinMove ? SweepVertical(dir, distance + m_desc.skinWidth) : std::nullopt;
    if (!hit) {
        m_feet.y += rise;
    } else {
        const float travel = std::clamp(hit->distance - m_desc.skinWidth, 0.0f, distance);
        m_feet += dir * travel;
        const glm::vec3 surface = rise < 0.0f ? SurfaceNormal(*hit) : hit->normal;
        if (rise > 0.0f && hit->normal.y < kCeilingNormalY) {
            m_verticalSpeed = 0.0f; // head against a ceiling
        } else if (rise < 0.0f && IsWalkable(surface)) {
            m_groundNormal = surface;
            m_grounded = true;
            m_verticalSpeed = 0.0f;
        } else if (Slide(dir * (distance - travel)).hitCeiling && m_verticalSpeed > 0.0f) {
            m_verticalSpeed = 0.0f;
        }
    }
    if (glm::length(walk) > kMinMove) Slide(walk);
    // Walked out over ground that was just below (or landed): settle on it.
    if (!m_grounded && m_verticalSpeed <= 0.0f && ProbeGround(2.0f * m_desc.skinWidth)) m_verticalSpeed = 0.0f;
}

CharacterCapsule::SlideResult CharacterCapsule::Slide(glm::vec3 motion) {
    SlideResult result;
    glm::vec3 remaining = motion;
    glm::vec3 previousNormal(0.0f);
    bool hasPrevious = false;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(remaining);
        if (length < kMinMove) break;
        const glm::vec3 dir = remaining / length;
        const auto hit = Sweep(dir, length + m_desc.skinWidth);
        if (!hit) {
            m_feet += remaining;
            break;
        }
        const float travel = std::clamp(hit->distance - m_desc.skinWidth, 0.0f, length);
        m_feet += dir * travel;
        if (hit->distance - m_desc.skinWidth >= length) break;
        if (hit->normal.y < kCeilingNormalY) result.hitCeiling = true;

        const glm::vec3 normal = SlidePlane(hit->normal, dir);
        remaining = dir * (length - travel);
        remaining -= normal * glm::dot(remaining, normal);
        // Second surface: follow the crease between the two instead of pushing
        // back into the first.
        if (hasPrevious && glm::dot(remaining, previousNormal) < 0.0f) {
            glm::vec3 crease = glm::cross(previousNormal, normal);
            const float creaseLength = glm::length(crease);
            if (creaseLength < 1e-4f) break;
            crease /= creaseLength;
            remaining = crease * glm::dot(remaining, crease);
        }
        previousNormal = normal;
        hasPrevious = true;
        // Never slide back against the requested motion (jitter in corners).
        if (glm::dot(remaining, motion) <= 0.0f) break;
    }
    return result;
}

glm::vec3 CharacterCapsule::SlidePlane(glm::vec3 normal, glm::vec3 dir) const {
    // Sliding along a surface too steep to stand on (a slope, or the rounded
    // contact with a block's edge) must not turn sideways motion into
    // climbing. Where it would, the surface acts as an upright wall instead;
    // motion that already goes down still slides down it.
    if (normal.y <= 0.0f || IsWalkable(normal)) return normal;
    const glm::vec3 slid = dir - normal * glm::dot(dir, normal);
    if (slid.y <= std::max(dir.y, 0.0f)) return normal;
    const glm::vec3 wall(normal.x, 0.0f, normal.z);
    const float length = glm::length(wall);
    return length > 1e-4f ? wall / length : normal;
}

void CharacterCapsule::Depenetrate() {
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        const auto contacts = m_world->ShapeContacts(CapsuleShape(), PoseAt(m_feet), Filter());
        const ShapeContact* deepest = nullptr;
        for (const ShapeContact& contact : contacts)
            if (contact.depth > kPenetrationSlop && (!deepest || contact.depth > deepest->depth))
                deepest = &contact;
        if (!deepest) return;
        // One contact at a time: pushing out of all of them at once would count a
        // floor made of many triangles many times.
        m_feet += deepest->normal * (deepest->depth + 0.5f * m_desc.skinWidth);
    }
}

bool CharacterCapsule::ProbeGround(float distance) {
    if (!Settle(distance)) return false;
    m_grounded = true;
    return true;
}

void CharacterCapsule::TryStand() {
    const float headroom = m_desc.height - m_height;
    // Sweeping the crouched capsule up by the missing height covers exactly
    // the space the standing capsule needs.
    if (headroom > 0.0f && SweepVertical(kUp, headroom + m_desc.skinWidth)) return;
    m_crouching = false;
    m_wantsStand = false;
    SetHeight(m_desc.height);
}

void CharacterCapsule::SetHeight(float height) {
    m_height = height;
    m_world->SetBodyShape(m_body, CapsuleShape());
    m_world->TeleportBody(m_body, PoseAt(m_feet));
}

std::optional<RayHit> CharacterCapsule::Sweep(glm::vec3 direction, float distance) const {
    return m_world->ShapeCast(CapsuleShape(), PoseAt(m_feet), direction, distance, Filter(), StartOverlap::Ignore);
}

std::optional<RayHit> CharacterCapsule::SweepVertical(glm::vec3 direction, float distance) const {
    // Moving straight up or down, the capsule's sides stay in the column they
    // already fill, so only the leading cap can meet anything: sweeping that
    // sphere gives the same hit at a fraction of the cost.
    const float r = m_desc.radius;
    const glm::vec3 cap = m_feet + glm::vec3(0.0f, direction.y > 0.0f ? m_height - r : r, 0.0f);
    return m_world->SphereCast(cap, r, direction, distance, Filter(), StartOverlap::Ignore);
}

Shape CharacterCapsule::CapsuleShape() const { return Shape::Capsule(m_desc.radius, m_height); }

Pose CharacterCapsule::PoseAt(glm::vec3 feet) const {
    return Pose{feet + glm::vec3(0.0f, 0.5f * m_height, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
}

QueryFilter CharacterCapsule::Filter() const {
    QueryFilter filter(m_desc.collisionMask);
    filter.ignoreBody = m_body;
    return filter;
}

bool CharacterCapsule::IsWalkable(glm::vec3 normal) const { return normal.y >= m_walkableCos; }

} // namespace pf
