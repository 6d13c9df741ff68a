#include "engine/physics/character_motion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/bt_convert.h"
#include "engine/physics/collision_groups.h"

namespace st::physics {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kMinMove = 1.0e-5f;
constexpr int kMaxSlides = 5;
// Bullet's convex cast stops within 1 mm of a surface and then reports a hit at once for any
// motion that is not clearly leaving it, tangent motion included. Backing off this far along the
// normal after every hit keeps the next sweep outside that tolerance.
constexpr float kContactGap = 0.002f;
// The first downward sweep reaches this much further, so that ground a contact gap away is still
// found by the small displacement of one step of gravity.
constexpr float kGroundReach = 2.0f * kContactGap;
// After sliding, the rest of the motion is turned this fraction of its length away from the
// plane, so that the next sweep does not meet the same plane again through rounding.
constexpr float kPushAway = 1.0e-3f;
// The surface under a contact is probed by a ray from this high above it, this far inside.
constexpr float kProbeHeight = 0.05f;
constexpr float kProbeInset = 0.01f;
constexpr float kSlopeTolerance = 1.0e-4f;
// Contact and surface normals this close mean a face, not an edge or a corner.
constexpr float kSameNormal = 0.99f;

glm::vec3 Horizontal(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

struct SolidSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SolidSweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self_(self) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = kSolidMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self_ && ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self_;
};

struct SolidRayCallback : btCollisionWorld::ClosestRayResultCallback {
    SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = kSolidMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self_ && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self_;
};

enum class Pass { Side, Down };

struct PassResult {
    glm::vec3 centre{0.0f};
    bool hit = false;
    bool walkable = false;  // Down: landed on walkable ground
};

// The obstacle's own surface normal under the contact point: an edge or a corner gives a tilted
// contact normal even where the surface around it is flat.
std::optional<glm::vec3> SurfaceAt(const CapsuleSweeper& sweeper, const SweepHit& hit) {
    glm::vec3 inward = -Horizontal(hit.normal);
    const float len = glm::length(inward);
    inward = len > 1.0e-6f ? inward / len : glm::vec3(0.0f);
    const glm::vec3 from = hit.point + inward * kProbeInset + kUp * kProbeHeight;
    return sweeper.SurfaceBelow(from, 2.0f * kProbeHeight);
}

bool IsWalkableNormal(const glm::vec3& n, const MotionParams& params) {
    return n.y >= params.cos_slope_limit - kSlopeTolerance;
}

// Ground under a landing contact: walkable when the contact normal is, or, for an edge no higher
// above the feet than a step, when the surface probed beside the edge is. (A higher edge met by
// the side of the capsule is a wall's rim, not something to stand on.)
bool IsWalkableGround(const CapsuleSweeper& sweeper, const SweepHit& hit, const MotionParams& params,
                      float highest_step_y) {
    if (IsWalkableNormal(hit.normal, params)) return true;
    if (hit.normal.y <= 0.0f || hit.point.y > highest_step_y) return false;
    const std::optional<glm::vec3> surface = SurfaceAt(sweeper, hit);
    return surface && IsWalkableNormal(*surface, params);
}

// A walkable face met while walking (a ramp) may be slid up; an edge may not.
bool IsWalkableFace(const CapsuleSweeper& sweeper, const SweepHit& hit, const MotionParams& params) {
    if (!IsWalkableNormal(hit.normal, params)) return false;
    const std::optional<glm::vec3> surface = SurfaceAt(sweeper, hit);
    return surface && glm::dot(*surface, hit.normal) >= kSameNormal;
}

// Keeps the motion off earlier planes: along the crease of two planes, or nothing.
glm::vec3 AvoidEarlierPlanes(glm::vec3 motion, const glm::vec3& plane,
                             const std::array<glm::vec3, kMaxSlides>& planes, int plane_count) {
    for (int i = 0; i < plane_count; ++i) {
        if (glm::dot(motion, planes[i]) >= 0.0f) continue;
        glm::vec3 crease = glm::cross(planes[i], plane);
        const float len = glm::length(crease);
        if (len < 1.0e-4f) return glm::vec3(0.0f);
        crease /= len;
        return crease * glm::dot(motion, crease);
    }
    return motion;
}

// `snap` (down pass only): how much further than the motion the first sweep may look for
// walkable ground to settle on.
PassResult SlidePass(const CapsuleSweeper& sweeper, const MotionParams& params, glm::vec3 centre,
                     glm::vec3 motion, Pass pass, float highest_step_y, float snap, CollisionFlags& flags) {
    PassResult out;
    std::array<glm::vec3, kMaxSlides> planes{};
    int plane_count = 0;
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = glm::length(motion);
        if (length < kMinMove) break;
        const float reach = (pass == Pass::Down && i == 0) ? length + kGroundReach + snap : length;
        const glm::vec3 probe = motion * (reach / length);
        const std::optional<SweepHit> hit = sweeper.Sweep(centre, centre + probe);
        const float travelled = hit ? reach * hit->fraction : reach;
        const bool walkable_ground = hit && pass == Pass::Down && IsWalkableGround(sweeper, *hit, params, highest_step_y);
        const bool beyond_motion = travelled > length + kGroundReach;
        if (!hit || (beyond_motion && !walkable_ground)) {
            centre += motion;
            break;
        }
        centre += probe * hit->fraction + hit->normal * kContactGap;
        out.hit = true;
        const glm::vec3 rest = motion * std::max(0.0f, 1.0f - travelled / length);

        glm::vec3 plane = hit->normal;
        if (pass == Pass::Down) {
            flags |= CollisionFlags::Below;
            out.walkable = walkable_ground;
            if (walkable_ground) break;
            if (hit->normal.y <= 0.0f) break;  // nothing to slide down on
        } else if (IsWalkableFace(sweeper, *hit, params)) {
            flags |= CollisionFlags::Below;  // a ramp: follow it up
        } else {
            flags |= CollisionFlags::Sides;
            // Walls and steep ground block horizontally only: the capsule neither climbs nor
            // digs into them.
            plane = Horizontal(hit->normal);
            const float plane_len = glm::length(plane);
            if (plane_len < 1.0e-4f) break;
            plane /= plane_len;
        }

        const float rest_len = glm::length(rest);
        glm::vec3 slide = rest - plane * glm::dot(rest, plane);
        slide = AvoidEarlierPlanes(slide, plane, planes, plane_count);
        if (glm::length(slide) > kMinMove) slide += plane * (kPushAway * rest_len);
        planes[plane_count++] = plane;
        motion = slide;
    }
    out.centre = centre;
    return out;
}

MotionResult Attempt(const CapsuleSweeper& sweeper, const MotionParams& params, glm::vec3 centre,
                     const glm::vec3& displacement, float lift, float snap, bool& ended_on_steep) {
    MotionResult out;
    const float highest_step_y = centre.y - params.feet_below_centre + params.step_offset + kContactGap;
    const float up_motion = std::max(displacement.y, 0.0f);
    const float down_motion = std::max(-displacement.y, 0.0f);

    // Up: the user's rise first, the lift after it; only a blocked rise counts as Above.
    float lifted = 0.0f;
    const float rise = up_motion + lift;
    if (rise > kMinMove) {
        const std::optional<SweepHit> hit = sweeper.Sweep(centre, centre + kUp * rise);
        const float travelled = hit ? rise * hit->fraction : rise;
        centre += kUp * travelled;
        if (hit) centre += hit->normal * kContactGap;
        if (hit && up_motion > 0.0f && travelled <= up_motion + kMinMove) out.flags |= CollisionFlags::Above;
        lifted = std::max(0.0f, travelled - up_motion);
    }

    centre = SlidePass(sweeper, params, centre, Horizontal(displacement), Pass::Side, highest_step_y, 0.0f,
                       out.flags)
                 .centre;

    ended_on_steep = false;
    // A zero drop still probes for ground to snap to; kMinMove keeps the sweep direction defined.
    const float drop = std::max(down_motion + lifted, snap > 0.0f ? kMinMove * 2.0f : 0.0f);
    if (drop > kMinMove) {
        const PassResult down =
            SlidePass(sweeper, params, centre, -kUp * drop, Pass::Down, highest_step_y, snap, out.flags);
        centre = down.centre;
        out.on_walkable_ground = down.walkable;
        ended_on_steep = down.hit && !down.walkable;
    }
    out.centre = centre;
    return out;
}

}  // namespace

std::optional<SweepHit> CapsuleSweeper::Sweep(const glm::vec3& from, const glm::vec3& to) const {
    if (glm::length(to - from) < 1.0e-7f) return std::nullopt;
    const btTransform a(btQuaternion::getIdentity(), ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), ToBt(to));
    SolidSweepCallback callback(a.getOrigin(), b.getOrigin(), self_);
    world_.convexSweepTest(&shape_, a, b, callback);
    if (!callback.hasHit()) return std::nullopt;
    SweepHit hit;
    hit.fraction = callback.m_closestHitFraction;
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.point = ToGlm(callback.m_hitPointWorld);
    return hit;
}

std::optional<glm::vec3> CapsuleSweeper::SurfaceBelow(const glm::vec3& from, float reach) const {
    const btVector3 a = ToBt(from);
    const btVector3 b = ToBt(from - kUp * reach);
    SolidRayCallback callback(a, b, self_);
    world_.rayTest(a, b, callback);
    if (!callback.hasHit()) return std::nullopt;
    return glm::normalize(ToGlm(callback.m_hitNormalWorld));
}

MotionResult MoveCapsule(const CapsuleSweeper& sweeper, const MotionParams& params, const glm::vec3& centre,
                         const glm::vec3& displacement, bool was_grounded) {
    const bool walking = glm::length(Horizontal(displacement)) > kMinMove;
    const bool on_ground = was_grounded && displacement.y <= 0.0f;
    const float lift = (on_ground && walking) ? params.step_offset : 0.0f;
    const float snap = (on_ground && walking) ? params.step_offset : 0.0f;
    bool ended_on_steep = false;
    MotionResult result = Attempt(sweeper, params, centre, displacement, lift, snap, ended_on_steep);
    if (lift > 0.0f && ended_on_steep && result.centre.y > centre.y + kMinMove) {
        result = Attempt(sweeper, params, centre, displacement, 0.0f, snap, ended_on_steep);
    }
    return result;
}

}  // namespace st::physics
